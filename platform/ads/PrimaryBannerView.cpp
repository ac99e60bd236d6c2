/*
 * Implements a banner as a light handle on a shared core, so copies of a view act on the same
 * banner and const methods can change it. Load begins the base class's load, whose callbacks go
 * through the same report methods that can be called for a manual outcome. Each report is queued,
 * and only when it runs is the state set or an event raised. There is no separate show step: a
 * loaded banner is on screen while it is visible and not destroyed.
 */
#include "platform/ads/PrimaryBannerView.h"

#include "platform/ads/AdObject.h"
#include "platform/ads/PrimaryNetwork.h"

namespace adnet {

// The events live here, not in the view, so a handler added through one copy hears what is
// reported through another. Visible starts true, so a banner appears on loading without a call to
// Show.
struct PrimaryBannerView::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string unit, Size s, Place p)
        : AdObject(network, "banner", std::move(unit)), size(s), place(p) {}
    Size size;
    Place place;
    bool visible = true;
    engine::Event<> loaded, opening, closed, leaving;
    engine::Event<std::string> failed;
};

std::string_view PlaceName(PrimaryBannerView::Place place) {
    switch (place) {
    case PrimaryBannerView::Place::TopLeft:
        return "top-left";
    case PrimaryBannerView::Place::TopCentre:
        return "top-centre";
    case PrimaryBannerView::Place::TopRight:
        return "top-right";
    case PrimaryBannerView::Place::BottomLeft:
        return "bottom-left";
    case PrimaryBannerView::Place::BottomRight:
        return "bottom-right";
    }
    return "?";
}

PrimaryBannerView::PrimaryBannerView(std::string adUnitId, Size size, Place place)
    : core_(std::make_shared<Core>(PrimaryNetwork::Current().SimulationHandle(),
                                   std::move(adUnitId), size, place)) {
    // Being listed with the network is what lets AllOf find this banner later.
    core_->Enlist();
}

void PrimaryBannerView::Load(const LoadOptions&) const {
    // The callbacks copy the view and so keep the core alive until the outcome, even if the game
    // drops its own copy. An immediate failure passes through the queue twice: once for the
    // blocked load, once for the report. After Destroy the call only logs.
    core_->BeginLoad(
        [banner = *this] { banner.ReportLoaded(); },
        [banner = *this](const std::string& error) { banner.ReportFailedToLoad(error); });
}

void PrimaryBannerView::Show() const {
    core_->visible = true;
}

void PrimaryBannerView::Hide() const {
    core_->visible = false;
}

void PrimaryBannerView::Destroy() const {
    // This is final: reports still queued are dropped when their turn comes, while the getters go
    // on working because the core still exists.
    core_->MarkGone();
}

std::string PrimaryBannerView::Describe() const {
    return core_->Describe() + " " + std::to_string(core_->size.width) + " x " +
           std::to_string(core_->size.height) + " " + std::string(PlaceName(core_->place));
}

engine::Event<>& PrimaryBannerView::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& PrimaryBannerView::FailedToLoad() const {
    return core_->failed;
}
engine::Event<>& PrimaryBannerView::Opening() const {
    return core_->opening;
}
engine::Event<>& PrimaryBannerView::Closed() const {
    return core_->closed;
}
engine::Event<>& PrimaryBannerView::LeavingApplication() const {
    return core_->leaving;
}

PrimaryBannerView::Size PrimaryBannerView::GetSize() const {
    return core_->size;
}
PrimaryBannerView::Place PrimaryBannerView::GetPlace() const {
    return core_->place;
}
bool PrimaryBannerView::IsVisible() const {
    return core_->visible;
}
bool PrimaryBannerView::IsOnScreen() const {
    // Loading again takes the banner off the screen until the new load succeeds, since the state
    // leaves Loaded at once. Hiding does not stop a load.
    return core_->visible && !core_->IsGone() && core_->State() == LoadState::Loaded;
}
LoadState PrimaryBannerView::State() const {
    return core_->State();
}
bool PrimaryBannerView::IsDestroyed() const {
    return core_->IsGone();
}
std::uint64_t PrimaryBannerView::Serial() const {
    return core_->Serial();
}
const std::string& PrimaryBannerView::AdUnitId() const {
    return core_->UnitId();
}

void PrimaryBannerView::ReportLoaded() const {
    // The core is captured, not the view, which may be gone when the queue drains. Until then
    // State() gives the old value; it is set before the event so that handlers already see Loaded.
    core_->Report("loaded", [c = core_] {
        c->SetState(LoadState::Loaded);
        c->loaded.Raise();
    });
}

void PrimaryBannerView::ReportFailedToLoad(std::string message) const {
    core_->Report("failed to load", [c = core_, message = std::move(message)] {
        c->SetState(LoadState::Failed);
        c->failed.Raise(message);
    });
}

void PrimaryBannerView::ReportOpening() const {
    // This report and the two after it only raise their event; load state and visibility stay as
    // they are.
    core_->Report("opening", [c = core_] { c->opening.Raise(); });
}

void PrimaryBannerView::ReportClosed() const {
    core_->Report("closed", [c = core_] { c->closed.Raise(); });
}

void PrimaryBannerView::ReportLeavingApplication() const {
    core_->Report("leaving the application", [c = core_] { c->leaving.Raise(); });
}

std::vector<PrimaryBannerView> PrimaryBannerView::AllOf(const NetworkSimulation& network) {
    std::vector<PrimaryBannerView> found;
    for (auto& object : network.Objects())
        if (auto core = std::dynamic_pointer_cast<Core>(object))
            found.push_back(PrimaryBannerView(std::move(core)));
    return found;
}

} // namespace adnet
