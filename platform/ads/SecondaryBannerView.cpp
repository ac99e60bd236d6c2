/*
 * Keeps a banner's load state, its placement and whether its impression has been counted for the
 * current load. Loading and showing are independent and may come in either order: Show only
 * records where the banner goes, and the banner is on screen once it is both loaded and placed.
 * Both paths therefore end in ImpressionOnceShown, which reports the impression from whichever
 * step completes the pair. Copies of a handle share all of this through one Core.
 */
#include "platform/ads/SecondaryBannerView.h"

#include "platform/ads/AdObject.h"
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
    // A new size must be added both here and in HeightOf, since neither is derived from the enum.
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
    // Reached only by a value outside the enumerators, which gets height 0.
    return 0;
}

SecondaryBannerView::SecondaryBannerView(std::string placementId, Size size)
    : core_(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                   std::move(placementId), size)) {
    core_->Enlist();
}

void SecondaryBannerView::RegisterWith(engine::SceneObject& host) const {
    core_->RegisterHost(host);
}

void SecondaryBannerView::Load() const {
    // Each load may count one impression of its own. The placement is left alone, so a banner
    // shown earlier reappears in the same place once the new load succeeds.
    core_->impressionLogged = false;
    core_->BeginLoad(
        [banner = *this] { banner.ReportLoaded(); },
        [banner = *this](const std::string& error) { banner.ReportFailedWithError(error); });
}

bool SecondaryBannerView::IsValid() const {
    return !core_->IsGone() && core_->State() == LoadState::Loaded;
}

void SecondaryBannerView::Show(Position position) const {
    // The whole placement is replaced, which clears any offset left by an earlier custom Show.
    // Nothing requires the banner to be loaded yet.
    core_->placement = Placement{true, position, 0, 0};
    ImpressionOnceShown();
}

void SecondaryBannerView::Show(double x, double y) const {
    core_->placement = Placement{true, Position::Custom, x, y};
    ImpressionOnceShown();
}

// The automatic policy counts an impression the first time a loaded banner is on screen.
void SecondaryBannerView::ImpressionOnceShown() const {
    auto network = core_->Network();
    // Show before the load completes stops here, because IsOnScreen is false, and ReportLoaded
    // tries again. A second Show after the impression also stops here, because the flag is set.
    if (!network || !network->Policy().automatic || !IsOnScreen() || core_->impressionLogged)
        return;
    // Set before reporting, so an impression handler that calls Show again cannot cause a second
    // report for the same load.
    core_->impressionLogged = true;
    ReportImpression();
}

void SecondaryBannerView::Dispose() const {
    core_->MarkGone();
}

std::string SecondaryBannerView::Describe() const {
    return core_->Describe();
}

engine::Event<>& SecondaryBannerView::Loaded() const {
    return core_->loaded;
}
engine::Event<std::string>& SecondaryBannerView::FailedWithError() const {
    return core_->failed;
}
engine::Event<>& SecondaryBannerView::LoggingImpression() const {
    return core_->impression;
}
engine::Event<>& SecondaryBannerView::Clicked() const {
    return core_->clicked;
}

SecondaryBannerView::Placement SecondaryBannerView::GetPlacement() const {
    return core_->placement;
}
SecondaryBannerView::Size SecondaryBannerView::GetSize() const {
    return core_->size;
}
bool SecondaryBannerView::IsOnScreen() const {
    // Disposing the banner takes it off the screen through IsValid, although its placement still
    // says shown.
    return IsValid() && core_->placement.shown;
}
LoadState SecondaryBannerView::State() const {
    return core_->State();
}
bool SecondaryBannerView::IsDisposed() const {
    return core_->IsGone();
}
std::uint64_t SecondaryBannerView::Serial() const {
    return core_->Serial();
}
const std::string& SecondaryBannerView::PlacementId() const {
    return core_->UnitId();
}

void SecondaryBannerView::ReportLoaded() const {
    // The closure holds a handle and not just the core, because it has to call
    // ImpressionOnceShown.
    core_->Report("did load", [banner = *this] {
        banner.core_->SetState(LoadState::Loaded);
        banner.core_->loaded.Raise();
        // Comes after the Loaded handlers, so one that first calls Show has its impression counted
        // by that call, and this one finds the flag set. A handler that disposes the banner
        // prevents the impression.
        banner.ImpressionOnceShown();
    });
}

void SecondaryBannerView::ReportFailedWithError(std::string error) const {
    core_->Report("did fail", [c = core_, error = std::move(error)] {
        c->SetState(LoadState::Failed);
        c->failed.Raise(error);
    });
}

void SecondaryBannerView::ReportImpression() const {
    core_->Report("will log impression", [c = core_] { c->impression.Raise(); });
}

void SecondaryBannerView::ReportClick() const {
    core_->Report("did click", [c = core_] { c->clicked.Raise(); });
}

std::vector<SecondaryBannerView> SecondaryBannerView::AllOf(const NetworkSimulation& network) {
    std::vector<SecondaryBannerView> found;
    // Interstitials and other kinds enlisted with the same simulation fail the cast and are left
    // out; order follows Objects.
    for (auto& object : network.Objects())
        if (auto core = std::dynamic_pointer_cast<Core>(object))
            found.push_back(SecondaryBannerView(std::move(core)));
    return found;
}

} // namespace adnet
