/*
 * Keeps at most one big banner and decides on each show whether to reveal it or request it. A show
 * discards a failed view, then shows the one still held or requests a new one in the chosen
 * corner. Hiding keeps the view for the next show, while destroying it makes the next show request
 * again.
 */
#include "ads/BigBanner.h"

#include "ads/AdsIDS.h"
#include "platform/engine/Log.h"

#include <optional>

namespace {

std::optional<adnet::PrimaryBannerView::Place> CornerOf(IAdManager::BigBannerEnum settings) {
    using Place = adnet::PrimaryBannerView::Place;
    switch (settings) {
    case IAdManager::BigBannerEnum::LeftBottom:
        return Place::BottomLeft;
    case IAdManager::BigBannerEnum::RightBottom:
        return Place::BottomRight;
    case IAdManager::BigBannerEnum::LeftTop:
        return Place::TopLeft;
    case IAdManager::BigBannerEnum::RightTop:
        return Place::TopRight;
    }
    // Reached by a number cast to the enum that names no corner, such as 4; the caller then logs
    // it and requests nothing.
    return std::nullopt;
}

} // namespace

BigBanner::BigBanner() : ComponentOf(kPlainTexts) {}

void BigBanner::ShowBigBanner(IAdManager::BigBannerEnum settings) {
    engine::LogInfo("Big View  " + ViewText());
    // Must come before the test below, or a failed view would be shown again instead of being
    // replaced by a fresh request.
    DropFailedView();
    if (View()) {
        View()->Show();
    } else {
        RequestBigBanner(settings);
    }
}

void BigBanner::RequestBigBanner(IAdManager::BigBannerEnum settings) {
    const auto corner = CornerOf(settings);
    if (!corner) {
        engine::LogError("RequestBigBanner: " + std::to_string(static_cast<int>(settings)) +
                         " is no corner (0 to 3); no banner is requested");
        return;
    }
    engine::LogInfo("Left Banner Done");
    Request(AdsIDS::bigBannerID(), adnet::PrimaryBannerView::kRectangleSize, *corner);
}

void BigBanner::HideBanner() {
    engine::LogInfo("Hiding Big Banner");
    if (View()) {
        View()->Hide();
        engine::LogInfo("Hided Big Banner");
    }
}

void BigBanner::DestroyBanner() {
    engine::LogInfo("Destroying Big Banner");
    if (DestroyView()) engine::LogInfo("Destroyed Big Banner");
}
