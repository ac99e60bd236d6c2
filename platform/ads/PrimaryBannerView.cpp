/*
 * Keeps a banner's state and events in a core that copies of the handle share. Constructing a
 * banner makes the core on the current primary network and then enlists it. Load hands over two
 * callbacks that end in ReportLoaded or ReportFailedToLoad; the other reports are not called from
 * here. Show and Hide change only the visible flag, while being on screen also takes a finished
 * load.
 */
#include "platform/ads/PrimaryBannerView.h"

#include "platform/ads/PrimaryNetwork.h"

namespace adnet {

struct PrimaryBannerView::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string unit, Size s, Place p)
        : AdObject(network, "banner", std::move(unit)), size(s), place(p) {}
    Size size;
    Place place;
    // Starts true, so a banner comes on screen once its load succeeds, without a call to Show.
    // Hidden before the load ends, it stays off screen until Show.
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
    // Reached only by a value outside the enum. A new place needs its own case above, or Describe
    // prints it as a question mark.
    return "?";
}

PrimaryBannerView::PrimaryBannerView(std::string adUnitId, Size size, Place place)
    : AdHandle(std::make_shared<Core>(PrimaryNetwork::Current().SimulationHandle(),
                                      std::move(adUnitId), size, place)) {
    Object().Enlist();
}

void PrimaryBannerView::Load(const LoadOptions&) const {
    // Each callback holds a copy of the handle, which shares the core, so the report still reaches
    // this banner if the caller drops its own handle during the load.
    Object().BeginLoad(
        [banner = *this] { banner.ReportLoaded(); },
        [banner = *this](const std::string& error) { banner.ReportFailedToLoad(error); });
}

void PrimaryBannerView::Show() const {
    As<Core>().visible = true;
}

void PrimaryBannerView::Hide() const {
    As<Core>().visible = false;
}

void PrimaryBannerView::Destroy() const {
    Object().MarkGone();
}

std::string PrimaryBannerView::Describe() const {
    const Core& core = As<Core>();
    // A 320 by 50 banner at the top left adds "320 x 50 top-left" to the base text.
    return AdHandle::Describe() + " " + std::to_string(core.size.width) + " x " +
           std::to_string(core.size.height) + " " + std::string(PlaceName(core.place));
}

engine::Event<>& PrimaryBannerView::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& PrimaryBannerView::FailedToLoad() const {
    return As<Core>().failed;
}
engine::Event<>& PrimaryBannerView::Opening() const {
    return As<Core>().opening;
}
engine::Event<>& PrimaryBannerView::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& PrimaryBannerView::LeavingApplication() const {
    return As<Core>().leaving;
}

PrimaryBannerView::Size PrimaryBannerView::GetSize() const {
    return As<Core>().size;
}
PrimaryBannerView::Place PrimaryBannerView::GetPlace() const {
    return As<Core>().place;
}
bool PrimaryBannerView::IsVisible() const {
    return As<Core>().visible;
}
bool PrimaryBannerView::IsOnScreen() const {
    return IsVisible() && Ready();
}

void PrimaryBannerView::ReportLoaded() const {
    TellLoaded("loaded", Loaded());
}
void PrimaryBannerView::ReportFailedToLoad(std::string message) const {
    TellFailed("failed to load", FailedToLoad(), std::move(message));
}
void PrimaryBannerView::ReportOpening() const {
    Tell("opening", Opening());
}
// A banner stays on screen when the page it opened is closed.
void PrimaryBannerView::ReportClosed() const {
    Tell("closed", Closed());
}
void PrimaryBannerView::ReportLeavingApplication() const {
    Tell("leaving the application", LeavingApplication());
}

std::vector<PrimaryBannerView> PrimaryBannerView::AllOf(const NetworkSimulation& network) {
    return Collect<PrimaryBannerView, Core>(network);
}

} // namespace adnet
