/*
 * Shows the top-left banner by handing its own log texts, ad unit and corner to the shared
 * placement code, which holds the view and its flags.
 */
#include "ads/LeftTopBannerScript.h"

#include "ads/AdsIDS.h"
#include "platform/engine/Log.h"

namespace {
const PrimaryBannerPlacement::Texts kTexts = {
    "Banner HandleAdLoaded event received",
    "Banner HandleFailedToReceiveAd event received with message: ",
    "Banner HandleAdOpened event received",
    "BannerHandleAdClosed event received",
    "Banner HandleAdLeavingApplication event received",
};
} // namespace

LeftTopBannerScript::LeftTopBannerScript() : ComponentOf(kTexts) {}

void LeftTopBannerScript::ShowLeftTopBanner() {
    engine::LogInfo("Left Banner " + ViewText());
    // Must come before the check below: a failed view is still held and would block the new
    // request.
    DropFailedView();
    if (!View()) RequestLeftTopBanner();
}

void LeftTopBannerScript::RequestLeftTopBanner() {
    Request(AdsIDS::bannerIDLeftTop(), adnet::PrimaryBannerView::kBannerSize,
            adnet::PrimaryBannerView::Place::TopLeft);
}
