/*
 * Fills the top-centre slot on demand: a show first drops a failed view, then requests a banner
 * only if none is left.
 */
#include "ads/CenterTopBannerScript.h"

#include "ads/AdsIDS.h"

CenterTopBannerScript::CenterTopBannerScript() : ComponentOf(kPlainTexts) {}

void CenterTopBannerScript::ShowCenteropBanner() {
    DropFailedView();
    if (!View()) RequestCenterTopBanner();
}

void CenterTopBannerScript::RequestCenterTopBanner() {
    Request(AdsIDS::bannerIDCenterTop(), adnet::PrimaryBannerView::kBannerSize,
            adnet::PrimaryBannerView::Place::TopCentre);
}
