/*
 * Keeps a banner's placement, events and impression flag in a core shared by the handle's copies.
 * A banner is on screen when it is both loaded and placed by a Show, and the two may happen in
 * either order. Both Show overloads and the loaded report therefore lead to ImpressionOnceShown,
 * which decides whether an impression is due. Load clears the flag but keeps the placement, so a
 * reloaded banner returns to where it was last shown.
 */
#include "platform/ads/SecondaryBannerView.h"

#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

struct SecondaryBannerView::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string placementId, Size s)
        : AdObject(network, "banner", std::move(placementId)), size(s) {}
    Size size;
    Placement placement;
    bool impressionLogged = false; // for the current load
    engine::Event<> loaded, impression, clicked;
    engine::Event<std::string> failed;
};

std::vector<SecondaryBannerView::Size> SecondaryBannerView::AllSizes() {
    return {Size::Strip50, Size::Strip90, Size::Box250};
}

int SecondaryBannerView::HeightOf(Size size) {
    switch (size) {
    case Size::Strip50:
        return 50;
    case Size::Strip90:
        return 90;
    case Size::Box250:
        return 250;
    }
    // Only a value outside the enum gets here. A new size needs a case above and an entry in
    // AllSizes.
    return 0;
}

SecondaryBannerView::SecondaryBannerView(std::string placementId, Size size)
    : AdHandle(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                      std::move(placementId), size)) {
    Object().Enlist();
}

void SecondaryBannerView::RegisterWith(engine::SceneObject& host) const {
    Object().RegisterHost(host);
}

void SecondaryBannerView::Load() const {
    // Cleared before the load begins, so that the new load can count one impression of its own.
    As<Core>().impressionLogged = false;
    Object().BeginLoad(
        [banner = *this] { banner.ReportLoaded(); },
        [banner = *this](const std::string& error) { banner.ReportFailedWithError(error); });
}

void SecondaryBannerView::Show(Position position) const {
    // The offset is zeroed because it has meaning only for Custom, which the other overload sets.
    As<Core>().placement = Placement{true, position, 0, 0};
    ImpressionOnceShown();
}

void SecondaryBannerView::Show(double x, double y) const {
    As<Core>().placement = Placement{true, Position::Custom, x, y};
    ImpressionOnceShown();
}

// The automatic policy counts an impression the first time a loaded banner is on screen.
void SecondaryBannerView::ImpressionOnceShown() const {
    auto network = Object().Network();
    Core& core = As<Core>();
    // For example, Show(Top) before the load ends returns here because the banner is not yet
    // valid; the call made after loading then passes and counts. A second Show finds the flag set
    // and adds nothing.
    if (!network || !network->Policy().automatic || !IsOnScreen() || core.impressionLogged) return;
    // Set before the report, so that a handler that calls Show again cannot count a second
    // impression.
    core.impressionLogged = true;
    ReportImpression();
}

engine::Event<>& SecondaryBannerView::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& SecondaryBannerView::FailedWithError() const {
    return As<Core>().failed;
}
engine::Event<>& SecondaryBannerView::LoggingImpression() const {
    return As<Core>().impression;
}
engine::Event<>& SecondaryBannerView::Clicked() const {
    return As<Core>().clicked;
}

SecondaryBannerView::Placement SecondaryBannerView::GetPlacement() const {
    return As<Core>().placement;
}
SecondaryBannerView::Size SecondaryBannerView::GetSize() const {
    return As<Core>().size;
}
bool SecondaryBannerView::IsOnScreen() const {
    return IsValid() && As<Core>().placement.shown;
}

void SecondaryBannerView::ReportLoaded() const {
    // The extra callback covers a banner that was shown before its load finished.
    TellLoaded("did load", Loaded(), [banner = *this] { banner.ImpressionOnceShown(); });
}
void SecondaryBannerView::ReportFailedWithError(std::string error) const {
    TellFailed("did fail", FailedWithError(), std::move(error));
}
void SecondaryBannerView::ReportImpression() const {
    Tell("will log impression", LoggingImpression());
}
void SecondaryBannerView::ReportClick() const {
    Tell("did click", Clicked());
}

std::vector<SecondaryBannerView> SecondaryBannerView::AllOf(const NetworkSimulation& network) {
    return Collect<SecondaryBannerView, Core>(network);
}

} // namespace adnet
