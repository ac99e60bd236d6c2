// The primary network's top-left banner (320 x 50): requested by the facade's show when the
// placement holds none, destroyed by the facade when another top banner takes its place.
// Depends on platform/ads only.
#pragma once

#include "ads/PrimaryBannerPlacement.h"

class LeftTopBannerScript
    : public engine::ComponentOf<LeftTopBannerScript, PrimaryBannerPlacement> {
public:
    LeftTopBannerScript();

    // Requests a banner unless the placement holds one (loading, loaded or failed).
    void ShowLeftTopBanner();
    void RequestLeftTopBanner();
    void DestroyBanner() { DestroyView(); }

    bool isLeftBannerLoaded() const { return IsBannerLoaded(); }
    const std::optional<adnet::PrimaryBannerView>& bannerViewLeftTop() const { return View(); }
};
