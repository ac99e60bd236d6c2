// The primary network's top-centre banner (320 x 50): requested by the facade's show when the
// placement holds none, destroyed by the facade when another top banner takes its place.
// Depends on platform/ads only.
#pragma once

#include "ads/PrimaryBannerPlacement.h"

class CenterTopBannerScript
    : public engine::ComponentOf<CenterTopBannerScript, PrimaryBannerPlacement> {
public:
    CenterTopBannerScript();

    // Requests a banner unless the placement holds one (loading, loaded or failed).
    void ShowCenteropBanner();
    void RequestCenterTopBanner();
    void DestroyBanner() { DestroyView(); }

    bool isCenterBannerLoaded() const { return IsBannerLoaded(); }
    const std::optional<adnet::PrimaryBannerView>& bannerViewCenterTop() const { return View(); }
};
