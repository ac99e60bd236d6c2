/*
 * Runs the rewarded video through loading, showing, reward and close on one Core shared by its
 * handles. Load names the ad unit and starts the load, whose callbacks end in ReportLoaded or
 * ReportFailedToLoad. Show opens a loaded video and, under the automatic policy, plans an EndShow
 * that counts as watched to the end. A full automatic show therefore reports opening, started,
 * rewarded and closed, in that order.
 */
#include "platform/ads/PrimaryRewardedVideo.h"

#include "platform/ads/AdObject.h"

namespace adnet {

// The core takes no ad unit when it is made, because this one object serves load after load and
// Load sets the unit each time.
struct PrimaryRewardedVideo::Core : AdObject {
    explicit Core(const std::shared_ptr<NetworkSimulation>& network)
        : AdObject(network, "rewarded video", "") {}
    engine::Event<> loaded, opening, started, closed, leaving;
    engine::Event<std::string> failed;
    engine::Event<double, std::string> rewarded;
};

PrimaryRewardedVideo
PrimaryRewardedVideo::Create(const std::shared_ptr<NetworkSimulation>& network) {
    // The core is enlisted while it is still held here, then moved into the handle, so the new
    // video starts with one handle owning it.
    auto core = std::make_shared<Core>(network);
    core->Enlist();
    return PrimaryRewardedVideo(std::move(core));
}

void PrimaryRewardedVideo::Load(const LoadOptions&, std::string adUnitId) const {
    // The unit is replaced before the load begins, so AdUnitId names the new unit at once,
    // whatever the outcome of the load.
    core_->SetUnitId(std::move(adUnitId));
    core_->BeginLoad(
        [video = *this] { video.ReportLoaded(); },
        [video = *this](const std::string& error) { video.ReportFailedToLoad(error); });
}

bool PrimaryRewardedVideo::IsLoaded() const {
    return core_->State() == LoadState::Loaded;
}

void PrimaryRewardedVideo::Show() const {
    // Holding comes before BeginShow, so a held call has not yet started a show; the closure later
    // runs the whole method again.
    if (core_->HeldInBackground([self = *this] { self.Show(); })) return;
    if (!core_->BeginShow()) return;
    if (auto network = core_->Network(); network && network->Policy().automatic) {
        ReportOpening();
        ReportStarted();
        // The true argument makes the planned end grant the reward; a caller that ends the show
        // early passes false to EndShow and only the close is reported.
        core_->PlanShowEnd([video = *this] { video.EndShow(true); });
    }
}

std::string PrimaryRewardedVideo::Describe() const {
    return core_->Describe();
}

engine::Event<>& PrimaryRewardedVideo::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& PrimaryRewardedVideo::FailedToLoad() const {
    return core_->failed;
}
engine::Event<>& PrimaryRewardedVideo::Opening() const {
    return core_->opening;
}
engine::Event<>& PrimaryRewardedVideo::Started() const {
    return core_->started;
}
engine::Event<double, std::string>& PrimaryRewardedVideo::Rewarded() const {
    return core_->rewarded;
}
engine::Event<>& PrimaryRewardedVideo::Closed() const {
    return core_->closed;
}
engine::Event<>& PrimaryRewardedVideo::LeavingApplication() const {
    return core_->leaving;
}

LoadState PrimaryRewardedVideo::State() const {
    return core_->State();
}
bool PrimaryRewardedVideo::IsShowing() const {
    return core_->IsShowing();
}
const std::string& PrimaryRewardedVideo::AdUnitId() const {
    return core_->UnitId();
}

void PrimaryRewardedVideo::ReportLoaded() const {
    core_->Report("loaded", [c = core_] {
        // The state changes before the event is raised, so a Loaded handler can call Show straight
        // away and IsLoaded already agrees.
        c->SetState(LoadState::Loaded);
        c->loaded.Raise();
    });
}

void PrimaryRewardedVideo::ReportFailedToLoad(std::string message) const {
    core_->Report("failed to load", [c = core_, message = std::move(message)] {
        c->SetState(LoadState::Failed);
        c->failed.Raise(message);
    });
}

void PrimaryRewardedVideo::ReportOpening() const {
    core_->Report("opening", [c = core_] { c->opening.Raise(); });
}

void PrimaryRewardedVideo::ReportStarted() const {
    core_->Report("started", [c = core_] { c->started.Raise(); });
}

void PrimaryRewardedVideo::ReportRewarded(double amount, std::string type) const {
    // Amount and type are stored in the closure, so it does not depend on the caller's values
    // still existing when it runs.
    core_->Report("rewarded",
                  [c = core_, amount, type = std::move(type)] { c->rewarded.Raise(amount, type); });
}

void PrimaryRewardedVideo::ReportClosed() const {
    core_->Report("closed", [c = core_] {
        c->EndShowing();
        c->closed.Raise();
    });
}

void PrimaryRewardedVideo::ReportLeavingApplication() const {
    core_->Report("leaving the application", [c = core_] { c->leaving.Raise(); });
}

void PrimaryRewardedVideo::EndShow(bool watchedToEnd) const {
    if (watchedToEnd) {
        auto network = core_->Network();
        // The policy is copied so that it outlives the network pointer of this block. If the
        // network is gone, the amount and type come from a default NetworkPolicy, so a reward is
        // still reported.
        const NetworkPolicy policy = network ? network->Policy() : NetworkPolicy{};
        ReportRewarded(policy.rewardAmount, policy.rewardType);
    }
    // The close is reported after the reward, so a Closed handler can tell from an earlier
    // Rewarded event whether the player earned it.
    ReportClosed();
}

} // namespace adnet
