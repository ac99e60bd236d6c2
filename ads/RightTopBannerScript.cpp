/*
 * Shows the top-right banner through the shared placement code with the plain log texts, dropping
 * a failed view first so that it cannot block a new request.
 */
#include "ads/RightTopBannerScript.h"

#include "ads/AdsIDS.h"

RightTopBannerScript::RightTopBannerScript() : ComponentOf(kPlainTexts) {}

void RightTopBannerScript::ShowRightopBanner() {
    DropFailedView();
    if (!View()) RequestRightTopBanner();
}

void RightTopBannerScript::RequestRightTopBanner() {
    Request(AdsIDS::bannerIDRightTop(), adnet::PrimaryBannerView::kBannerSize,
            adnet::PrimaryBannerView::Place::TopRight);
}
