/*
 * Runs the rewarded video from load to reward. Show reports the opening, then the start, and plans
 * an end that counts as watched through. EndShow reports the reward, if earned, and then the
 * close.
 */
#include "platform/ads/PrimaryRewardedVideo.h"

namespace adnet {

struct PrimaryRewardedVideo::Core : PrimaryFullScreenKind::Core {
    explicit Core(const std::shared_ptr<NetworkSimulation>& network)
        : PrimaryFullScreenKind::Core(network, "rewarded video", "") {}
    engine::Event<> started;
    engine::Event<double, std::string> rewarded;
};

PrimaryRewardedVideo
PrimaryRewardedVideo::Create(const std::shared_ptr<NetworkSimulation>& network) {
    auto core = std::make_shared<Core>(network);
    core->Enlist();
    return PrimaryRewardedVideo(std::move(core));
}

void PrimaryRewardedVideo::Load(const LoadOptions&, std::string adUnitId) const {
    // Set before the load begins, so that the load runs for the new unit.
    Object().SetUnitId(std::move(adUnitId));
    BeginLoad();
}

void PrimaryRewardedVideo::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportOpening();
    ReportStarted();
    Object().PlanShowEnd([video = *this] { video.EndShow(true); });
}

engine::Event<>& PrimaryRewardedVideo::Started() const {
    return As<Core>().started;
}
engine::Event<double, std::string>& PrimaryRewardedVideo::Rewarded() const {
    return As<Core>().rewarded;
}

void PrimaryRewardedVideo::ReportStarted() const {
    Tell("started", Started());
}
void PrimaryRewardedVideo::ReportRewarded(double amount, std::string type) const {
    // This event takes two values, so the call that raises it is built here instead of going
    // through Tell. The closure keeps its own amount and type.
    Object().Report("rewarded", [event = &Rewarded(), amount, type = std::move(type)] {
        event->Raise(amount, type);
    });
}

void PrimaryRewardedVideo::EndShow(bool watchedToEnd) const {
    if (watchedToEnd) {
        auto network = Object().Network();
        // Without a network, the reward is taken from a default-constructed policy.
        const NetworkPolicy policy = network ? network->Policy() : NetworkPolicy{};
        ReportRewarded(policy.rewardAmount, policy.rewardType);
    }
    ReportClosed();
}

} // namespace adnet
