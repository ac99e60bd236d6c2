#include "ads/RightTopBannerScript.h"

#include "ads/AdsIDS.h"

RightTopBannerScript::RightTopBannerScript() : ComponentOf(kPlainTexts) {}

void RightTopBannerScript::ShowRightopBanner() {
    if (!View()) RequestRightTopBanner();
}

void RightTopBannerScript::RequestRightTopBanner() {
    Request(AdsIDS::bannerIDRightTop(), adnet::PrimaryBannerView::kBannerSize,
            adnet::PrimaryBannerView::Place::TopRight);
}
