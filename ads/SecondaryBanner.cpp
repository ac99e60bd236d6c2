/*
 * Loads a strip banner, shows it once it reports loaded and places it again after the device
 * turns. LoadBanner builds and subscribes a new view, HandleLoaded shows it and records the
 * orientation, and OnScreenResized compares the current orientation with that record to decide
 * whether to move it. The stored position and orientation are the state these steps share.
 */
#include "ads/SecondaryBanner.h"

#include "ads/AdsIDS.h"
#include "platform/engine/Engine.h"

namespace {

constexpr double kOffsetX = 0;
constexpr double kOffsetY = 100;

} // namespace

void SecondaryBanner::OnCreated() {
    adSizeArray = adnet::SecondaryBannerView::AllSizes();
}

void SecondaryBanner::OnScreenResized() {
    // A resize from 1080 x 1920 to 1080 x 1800 stays portrait and ends here. Until a banner has
    // loaded the record is Unknown, so any other orientation counts as a turn.
    if (adView && Host().App().Orientation() != currentScreenOrientation) {
        SetAdViewPosition(currentAdViewPosition);
        // Updated with each move; otherwise every later resize in the new orientation would place
        // the banner again.
        currentScreenOrientation = Host().App().Orientation();
    }
}

void SecondaryBanner::OnDestroyed() {
    if (adView) adView->Dispose();
    engine::LogInfo("AdViewTest was destroyed!");
}

const engine::OperationTable SecondaryBanner::kOperations{{
    engine::Operation<&SecondaryBanner::ShowBanner>("ShowBanner"),
    engine::Operation<&SecondaryBanner::LoadBanner>("LoadBanner"),
}};

void SecondaryBanner::ShowBanner() {
    LoadBanner();
}

void SecondaryBanner::LoadBanner() {
    // The old view is disposed while it is still held; after the emplace below this class has no
    // way to reach it.
    if (adView) adView->Dispose();
    engine::LogInfo("Loading Banner...");
    // Each load sets the stored position back to Top, so a place chosen earlier through
    // SetAdViewPosition does not carry over to the new banner.
    currentAdViewPosition = adnet::SecondaryBannerView::Position::Top;
    adView.emplace(AdsIDS::secondaryBannerAdID(), adnet::SecondaryBannerView::Size::Strip50);
    engine::LogInfo("Ad Looding 1");
    adView->RegisterWith(Object());
    engine::LogInfo(std::string("Ad Looding 2 ") + (adView->IsValid() ? "true" : "false"));
    adView->Loaded().Subscribe<&SecondaryBanner::HandleLoaded>(*this);
    adView->FailedWithError().Subscribe<&SecondaryBanner::HandleFailedWithError>(*this);
    adView->LoggingImpression().Subscribe<&SecondaryBanner::HandleImpression>(*this);
    adView->Clicked().Subscribe<&SecondaryBanner::HandleClicked>(*this);
    adView->Load();
}

void SecondaryBanner::SetAdViewPosition(adnet::SecondaryBannerView::Position adPosition) {
    using Position = adnet::SecondaryBannerView::Position;
    switch (adPosition) {
    case Position::Custom:
        if (adView) adView->Show(kOffsetX, kOffsetY);
        break;
    case Position::Top:
    case Position::Bottom:
        if (adView) adView->Show(adPosition);
        break;
    default:
        engine::LogWarning("SetAdViewPosition: " + std::to_string(static_cast<int>(adPosition)) +
                           " is no position (0 to 2); the banner stays where it is");
        // An integer cast to the enum can hold a value such as 3. Returning here keeps it out of
        // currentAdViewPosition, which the next turn of the device reads.
        return;
    }
    // Also reached without a view: the position is then only remembered, until LoadBanner sets Top
    // again.
    currentAdViewPosition = adPosition;
}

void SecondaryBanner::HandleLoaded() {
    currentScreenOrientation = Host().App().Orientation();
    if (adView) adView->Show(kOffsetX, kOffsetY);
    const bool valid = adView && adView->IsValid();
    engine::LogInfo(std::string("Banner loaded and is ") + (valid ? "valid" : "invalid") + ".");
}

void SecondaryBanner::HandleFailedWithError(const std::string& error) {
    engine::LogInfo("Banner failed to load with error: " + error);
}

void SecondaryBanner::HandleImpression() {
    engine::LogInfo("Banner logged impression.");
}

void SecondaryBanner::HandleClicked() {
    engine::LogInfo("Banner clicked.");
}
