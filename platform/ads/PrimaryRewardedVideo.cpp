#include "platform/ads/PrimaryRewardedVideo.h"

namespace adnet {

struct PrimaryRewardedVideo::Core : AdObject {
    explicit Core(const std::shared_ptr<NetworkSimulation>& network)
        : AdObject(network, "rewarded video", "") {}
    engine::Event<> loaded, opening, started, closed, leaving;
    engine::Event<std::string> failed;
    engine::Event<double, std::string> rewarded;
};

PrimaryRewardedVideo
PrimaryRewardedVideo::Create(const std::shared_ptr<NetworkSimulation>& network) {
    auto core = std::make_shared<Core>(network);
    core->Enlist();
    return PrimaryRewardedVideo(std::move(core));
}

void PrimaryRewardedVideo::Load(const LoadOptions&, std::string adUnitId) const {
    Object().SetUnitId(std::move(adUnitId));
    Object().BeginLoad(
        [video = *this] { video.ReportLoaded(); },
        [video = *this](const std::string& error) { video.ReportFailedToLoad(error); });
}

void PrimaryRewardedVideo::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportOpening();
    ReportStarted();
    Object().PlanShowEnd([video = *this] { video.EndShow(true); });
}

engine::Event<>& PrimaryRewardedVideo::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& PrimaryRewardedVideo::FailedToLoad() const {
    return As<Core>().failed;
}
engine::Event<>& PrimaryRewardedVideo::Opening() const {
    return As<Core>().opening;
}
engine::Event<>& PrimaryRewardedVideo::Started() const {
    return As<Core>().started;
}
engine::Event<double, std::string>& PrimaryRewardedVideo::Rewarded() const {
    return As<Core>().rewarded;
}
engine::Event<>& PrimaryRewardedVideo::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& PrimaryRewardedVideo::LeavingApplication() const {
    return As<Core>().leaving;
}

void PrimaryRewardedVideo::ReportLoaded() const {
    TellLoaded("loaded", Loaded());
}
void PrimaryRewardedVideo::ReportFailedToLoad(std::string message) const {
    TellFailed("failed to load", FailedToLoad(), std::move(message));
}
void PrimaryRewardedVideo::ReportOpening() const {
    Tell("opening", Opening());
}
void PrimaryRewardedVideo::ReportStarted() const {
    Tell("started", Started());
}
void PrimaryRewardedVideo::ReportRewarded(double amount, std::string type) const {
    Object().Report("rewarded", [event = &Rewarded(), amount, type = std::move(type)] {
        event->Raise(amount, type);
    });
}
void PrimaryRewardedVideo::ReportClosed() const {
    TellShowEnded("closed", Closed());
}
void PrimaryRewardedVideo::ReportLeavingApplication() const {
    Tell("leaving the application", LeavingApplication());
}

void PrimaryRewardedVideo::EndShow(bool watchedToEnd) const {
    if (watchedToEnd) {
        auto network = Object().Network();
        const NetworkPolicy policy = network ? network->Policy() : NetworkPolicy{};
        ReportRewarded(policy.rewardAmount, policy.rewardType);
    }
    ReportClosed();
}

} // namespace adnet
