/*
 * Runs one rewarded video from load to close. Copies of a handle share one Core, which holds the
 * events and, through AdObject, the load and show state. Load and Show start the work on the core,
 * and the Report methods hand it a named action that updates the state where needed and then
 * raises the matching event. Those actions and callbacks own the core, directly or through a
 * copied handle, so it stays alive while one of them is waiting.
 */
#include "platform/ads/SecondaryRewardedVideo.h"

#include "platform/ads/AdObject.h"
#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

// Subscribers belong to the core, not to a handle: an event subscribed to through one copy is
// raised by a report made through another.
struct SecondaryRewardedVideo::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string placementId)
        : AdObject(network, "rewarded video", std::move(placementId)) {}
    engine::Event<> loaded, impression, clicked, closed, activityDestroyed, validated, rejected;
    engine::Event<std::string> failed;
};

SecondaryRewardedVideo::SecondaryRewardedVideo(std::string placementId)
    : core_(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                   std::move(placementId))) {
    // A separate step after make_shared, because only now does a shared pointer own the core.
    core_->Enlist();
}

void SecondaryRewardedVideo::RegisterWith(engine::SceneObject& host) const {
    core_->RegisterHost(host);
}

void SecondaryRewardedVideo::Load() const {
    // Both callbacks capture a copy of the handle instead of `this`, since the caller's handle may
    // be a temporary that is gone before the load ends.
    core_->BeginLoad([ad = *this] { ad.ReportLoaded(); },
                     [ad = *this](const std::string& error) { ad.ReportFailedWithError(error); });
}

bool SecondaryRewardedVideo::IsValid() const {
    // The load state alone is not enough: Dispose only marks the core gone and sets no LoadState
    // here.
    return !core_->IsGone() && core_->State() == LoadState::Loaded;
}

void SecondaryRewardedVideo::Show() const {
    // A held show calls Show again from the top, so the load state and the policy are judged at
    // that later moment, not now.
    if (core_->HeldInBackground([self = *this] { self.Show(); })) return;
    if (!core_->BeginShow()) return;
    // Without a network or under a manual policy nothing is planned, and the show stays open until
    // EndShow, ReportClosed or ReportActivityDestroyed is called.
    if (auto network = core_->Network(); network && network->Policy().automatic) {
        ReportImpression();
        core_->PlanShowEnd([ad = *this] { ad.EndShow(true); });
    }
}

void SecondaryRewardedVideo::Dispose() const {
    core_->MarkGone();
}

std::string SecondaryRewardedVideo::Describe() const {
    return core_->Describe();
}

engine::Event<>& SecondaryRewardedVideo::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& SecondaryRewardedVideo::FailedWithError() const {
    return core_->failed;
}
engine::Event<>& SecondaryRewardedVideo::LoggingImpression() const {
    return core_->impression;
}
engine::Event<>& SecondaryRewardedVideo::Clicked() const {
    return core_->clicked;
}
engine::Event<>& SecondaryRewardedVideo::Closed() const {
    return core_->closed;
}
engine::Event<>& SecondaryRewardedVideo::ActivityDestroyed() const {
    return core_->activityDestroyed;
}
engine::Event<>& SecondaryRewardedVideo::ServerValidated() const {
    return core_->validated;
}
engine::Event<>& SecondaryRewardedVideo::ServerRejected() const {
    return core_->rejected;
}

LoadState SecondaryRewardedVideo::State() const {
    return core_->State();
}
bool SecondaryRewardedVideo::IsShowing() const {
    return core_->IsShowing();
}
bool SecondaryRewardedVideo::IsDisposed() const {
    return core_->IsGone();
}
std::uint64_t SecondaryRewardedVideo::Serial() const {
    return core_->Serial();
}
const std::string& SecondaryRewardedVideo::PlacementId() const {
    return core_->UnitId();
}

void SecondaryRewardedVideo::ReportLoaded() const {
    core_->Report("did load", [c = core_] {
        // Set before the event is raised, so that a subscriber that asks IsValid or calls Show at
        // once finds the ad loaded.
        c->SetState(LoadState::Loaded);
        c->loaded.Raise();
    });
}

void SecondaryRewardedVideo::ReportFailedWithError(std::string error) const {
    core_->Report("did fail", [c = core_, error = std::move(error)] {
        // Also set first: if a subscriber starts a new load from the event, setting Failed
        // afterwards would overwrite the state of that load.
        c->SetState(LoadState::Failed);
        c->failed.Raise(error);
    });
}

void SecondaryRewardedVideo::ReportImpression() const {
    core_->Report("will log impression", [c = core_] { c->impression.Raise(); });
}

void SecondaryRewardedVideo::ReportClick() const {
    core_->Report("did click", [c = core_] { c->clicked.Raise(); });
}

void SecondaryRewardedVideo::ReportClosed() const {
    core_->Report("did close", [c = core_] {
        c->EndShowing();
        c->closed.Raise();
    });
}

// Ends the showing as a close does but raises only its own event, so a subscriber to Closed alone
// does not hear of it.
void SecondaryRewardedVideo::ReportActivityDestroyed() const {
    core_->Report("activity destroyed", [c = core_] {
        c->EndShowing();
        c->activityDestroyed.Raise();
    });
}

void SecondaryRewardedVideo::ReportServerValidated() const {
    core_->Report("did succeed", [c = core_] { c->validated.Raise(); });
}

void SecondaryRewardedVideo::ReportServerRejected() const {
    core_->Report("did fail validation", [c = core_] { c->rejected.Raise(); });
}

void SecondaryRewardedVideo::EndShow(bool watchedToEnd) const {
    // The validation is reported ahead of the close. A show left early reports the close alone;
    // ServerRejected comes only from an explicit ReportServerRejected.
    if (watchedToEnd) ReportServerValidated();
    ReportClosed();
}

std::vector<SecondaryRewardedVideo>
SecondaryRewardedVideo::AllOf(const NetworkSimulation& network) {
    std::vector<SecondaryRewardedVideo> found;
    // The cast to Core picks the rewarded videos out of the network's ad objects. The handles
    // returned share the existing cores, so they compare equal to the handles already in use.
    for (auto& object : network.Objects())
        if (auto core = std::dynamic_pointer_cast<Core>(object))
            found.push_back(SecondaryRewardedVideo(std::move(core)));
    return found;
}

} // namespace adnet
