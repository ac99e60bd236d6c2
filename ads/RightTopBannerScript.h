// The primary network's top-right banner (320 x 50): requested by the facade's show when the
// placement holds none, destroyed by the facade when another top banner takes its place.
// Depends on platform/ads only.
#pragma once

#include "ads/PrimaryBannerPlacement.h"

class RightTopBannerScript
    : public engine::ComponentOf<RightTopBannerScript, PrimaryBannerPlacement> {
public:
    RightTopBannerScript();

    // Requests a banner unless the placement holds one (loading, loaded or failed).
    void ShowRightopBanner();
    void RequestRightTopBanner();
    void DestroyBanner() { DestroyView(); }

    bool isRightBannerLoaded() const { return IsBannerLoaded(); }
    const std::optional<adnet::PrimaryBannerView>& bannerViewRightTop() const { return View(); }
};
