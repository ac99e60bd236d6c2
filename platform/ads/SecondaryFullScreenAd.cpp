/*
 * Carries a secondary network interstitial from load to close, with its events in a Core shared by
 * all copies of the handle. Load's callbacks lead to ReportLoaded or ReportFailedWithError. Show,
 * under the automatic policy, reports the impression and plans EndShow. A show can end in two
 * ways, by a close or by the destruction of the activity, and each raises its own event. State
 * changes are made inside the closures given to Report, ahead of the event they belong to.
 */
#include "platform/ads/SecondaryFullScreenAd.h"

#include "platform/ads/AdObject.h"
#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

struct SecondaryFullScreenAd::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string placementId)
        : AdObject(network, "interstitial", std::move(placementId)) {}
    engine::Event<> loaded, impression, clicked, closed, activityDestroyed;
    engine::Event<std::string> failed;
};

SecondaryFullScreenAd::SecondaryFullScreenAd(std::string placementId)
    : core_(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                   std::move(placementId))) {
    // From here on the simulation knows the core, which is how AllOf and so the network's
    // FullScreenAds can find it.
    core_->Enlist();
}

void SecondaryFullScreenAd::RegisterWith(engine::SceneObject& host) const {
    core_->RegisterHost(host);
}

void SecondaryFullScreenAd::Load() const {
    // Success and failure both go through the public Report methods, so a simulated outcome takes
    // the same path as one reported by a test or the script driver.
    core_->BeginLoad([ad = *this] { ad.ReportLoaded(); },
                     [ad = *this](const std::string& error) { ad.ReportFailedWithError(error); });
}

bool SecondaryFullScreenAd::IsValid() const {
    // Both conditions are needed: the load state alone says nothing about whether the ad has been
    // disposed.
    return !core_->IsGone() && core_->State() == LoadState::Loaded;
}

void SecondaryFullScreenAd::Show() const {
    // A true result means the call has been dealt with and must end here. This network is built
    // with ShowInBackground::Dropped, while the primary one uses Waits.
    if (core_->HeldInBackground([self = *this] { self.Show(); })) return;
    // A refused show ends before any report, so listeners get no impression and no close for it.
    if (!core_->BeginShow()) return;
    if (auto network = core_->Network(); network && network->Policy().automatic) {
        // The impression needs no once-per-load flag as the banner has, because this line is
        // reached only after BeginShow has accepted the show.
        ReportImpression();
        // The planned closure holds a copy of the ad, so the close can still be reported after the
        // caller has let go of its handle.
        core_->PlanShowEnd([ad = *this] { ad.EndShow(); });
    }
}

void SecondaryFullScreenAd::Dispose() const {
    core_->MarkGone();
}

std::string SecondaryFullScreenAd::Describe() const {
    return core_->Describe();
}

engine::Event<>& SecondaryFullScreenAd::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& SecondaryFullScreenAd::FailedWithError() const {
    return core_->failed;
}
engine::Event<>& SecondaryFullScreenAd::LoggingImpression() const {
    return core_->impression;
}
engine::Event<>& SecondaryFullScreenAd::Clicked() const {
    return core_->clicked;
}
engine::Event<>& SecondaryFullScreenAd::Closed() const {
    return core_->closed;
}
engine::Event<>& SecondaryFullScreenAd::ActivityDestroyed() const {
    return core_->activityDestroyed;
}

LoadState SecondaryFullScreenAd::State() const {
    return core_->State();
}
bool SecondaryFullScreenAd::IsShowing() const {
    return core_->IsShowing();
}
bool SecondaryFullScreenAd::IsDisposed() const {
    return core_->IsGone();
}
std::uint64_t SecondaryFullScreenAd::Serial() const {
    return core_->Serial();
}
const std::string& SecondaryFullScreenAd::PlacementId() const {
    return core_->UnitId();
}

void SecondaryFullScreenAd::ReportLoaded() const {
    core_->Report("did load", [c = core_] {
        c->SetState(LoadState::Loaded);
        c->loaded.Raise();
    });
}

void SecondaryFullScreenAd::ReportFailedWithError(std::string error) const {
    core_->Report("did fail", [c = core_, error = std::move(error)] {
        // The state is Failed before handlers get the message, so a handler that calls Load to try
        // again does not have its new state overwritten by this report.
        c->SetState(LoadState::Failed);
        c->failed.Raise(error);
    });
}

void SecondaryFullScreenAd::ReportImpression() const {
    core_->Report("will log impression", [c = core_] { c->impression.Raise(); });
}

void SecondaryFullScreenAd::ReportClick() const {
    core_->Report("did click", [c = core_] { c->clicked.Raise(); });
}

void SecondaryFullScreenAd::ReportClosed() const {
    core_->Report("did close", [c = core_] {
        // Ends the show first, so a handler that looks at IsShowing sees the ad as finished.
        c->EndShowing();
        c->closed.Raise();
    });
}

void SecondaryFullScreenAd::ReportActivityDestroyed() const {
    core_->Report("activity destroyed", [c = core_] {
        // This also ends the show but does not raise Closed. A listener that must act at the end
        // of a show, for example to resume the game, has to subscribe to both events.
        c->EndShowing();
        c->activityDestroyed.Raise();
    });
}

std::vector<SecondaryFullScreenAd> SecondaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    std::vector<SecondaryFullScreenAd> found;
    // The cast picks this class's cores out of the network's mixed objects. Each match is wrapped
    // in a new handle that compares equal to those callers already hold.
    for (auto& object : network.Objects())
        if (auto core = std::dynamic_pointer_cast<Core>(object))
            found.push_back(SecondaryFullScreenAd(std::move(core)));
    return found;
}

} // namespace adnet
