/*
 * Carries an interstitial through loading, showing and closing. Copies of a handle share one Core,
 * which holds the events, while load state and showing are kept by its AdObject base. Load gives
 * BeginLoad two callbacks that end in a Report method; Show passes two gates and then, under the
 * automatic policy, reports the opening and plans the close. The Report methods hand AdObject a
 * closure that updates the state, where there is state to update, and then raises the event.
 */
#include "platform/ads/PrimaryFullScreenAd.h"

#include "platform/ads/AdObject.h"
#include "platform/ads/PrimaryNetwork.h"

namespace adnet {

struct PrimaryFullScreenAd::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string unit)
        : AdObject(network, "interstitial", std::move(unit)) {}
    engine::Event<> loaded, opening, closed, leaving;
    engine::Event<std::string> failed;
};

PrimaryFullScreenAd::PrimaryFullScreenAd(std::string adUnitId)
    : core_(std::make_shared<Core>(PrimaryNetwork::Current().SimulationHandle(),
                                   std::move(adUnitId))) {
    // Enlisting waits until make_shared has finished, so the core already has a shared owner when
    // it joins the objects that AllOf searches.
    core_->Enlist();
}

void PrimaryFullScreenAd::Load(const LoadOptions&) const {
    // Both callbacks copy the handle, so the core stays alive for as long as they are kept, even
    // if the caller drops its own copy during the load.
    core_->BeginLoad([ad = *this] { ad.ReportLoaded(); },
                     [ad = *this](const std::string& error) { ad.ReportFailedToLoad(error); });
}

bool PrimaryFullScreenAd::IsLoaded() const {
    return !core_->IsGone() && core_->State() == LoadState::Loaded;
}

void PrimaryFullScreenAd::Show() const {
    // The held closure calls Show from the top, so a later run repeats the checks below against
    // the state of that moment.
    if (core_->HeldInBackground([self = *this] { self.Show(); })) return;
    if (!core_->BeginShow()) return;
    // Without the automatic policy, or with the network gone, Show reports no opening and plans no
    // end; both are then left to callers of ReportOpening and EndShow.
    if (auto network = core_->Network(); network && network->Policy().automatic) {
        ReportOpening();
        core_->PlanShowEnd([ad = *this] { ad.EndShow(); });
    }
}

std::string PrimaryFullScreenAd::Describe() const {
    return core_->Describe();
}

engine::Event<>& PrimaryFullScreenAd::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& PrimaryFullScreenAd::FailedToLoad() const {
    return core_->failed;
}
engine::Event<>& PrimaryFullScreenAd::Opening() const {
    return core_->opening;
}
engine::Event<>& PrimaryFullScreenAd::Closed() const {
    return core_->closed;
}
engine::Event<>& PrimaryFullScreenAd::LeavingApplication() const {
    return core_->leaving;
}

LoadState PrimaryFullScreenAd::State() const {
    return core_->State();
}
bool PrimaryFullScreenAd::IsShowing() const {
    return core_->IsShowing();
}
std::uint64_t PrimaryFullScreenAd::Serial() const {
    return core_->Serial();
}
const std::string& PrimaryFullScreenAd::AdUnitId() const {
    return core_->UnitId();
}

void PrimaryFullScreenAd::ReportLoaded() const {
    core_->Report("loaded", [c = core_] {
        c->SetState(LoadState::Loaded);
        c->loaded.Raise();
    });
}

void PrimaryFullScreenAd::ReportFailedToLoad(std::string message) const {
    core_->Report("failed to load", [c = core_, message = std::move(message)] {
        c->SetState(LoadState::Failed);
        c->failed.Raise(message);
    });
}

void PrimaryFullScreenAd::ReportOpening() const {
    core_->Report("opening", [c = core_] { c->opening.Raise(); });
}

void PrimaryFullScreenAd::ReportClosed() const {
    core_->Report("closed", [c = core_] {
        // The show ends before the handlers run, so a Closed handler does not find this ad still
        // marked as showing.
        c->EndShowing();
        c->closed.Raise();
    });
}

void PrimaryFullScreenAd::ReportLeavingApplication() const {
    core_->Report("leaving the application", [c = core_] { c->leaving.Raise(); });
}

std::vector<PrimaryFullScreenAd> PrimaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    std::vector<PrimaryFullScreenAd> found;
    // The list mixes the kinds of ad on this simulation, such as the rewarded video; the cast
    // gives null for another kind, which is skipped.
    for (auto& object : network.Objects())
        if (auto core = std::dynamic_pointer_cast<Core>(object))
            found.push_back(PrimaryFullScreenAd(std::move(core)));
    return found;
}

} // namespace adnet
