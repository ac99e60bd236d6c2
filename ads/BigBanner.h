// The primary network's big banner (300 x 250) in a corner chosen at its request. Requested once,
// then hidden and shown again for the rest of the run: a later show keeps the corner it was made
// with. Only the facade's DestroyBigBanner removes it. Depends on platform/ads only.
#pragma once

#include "ads/IAdManager.h"
#include "ads/PrimaryBannerPlacement.h"

class BigBanner : public engine::ComponentOf<BigBanner, PrimaryBannerPlacement> {
public:
    BigBanner();

    // Shows the banner it holds, hidden or not, else requests one at the corner of `settings`.
    void ShowBigBanner(IAdManager::BigBannerEnum settings);
    // A value outside the four corners is logged and requests nothing.
    void RequestBigBanner(IAdManager::BigBannerEnum settings);
    // Hides the banner; it stays for a later show.
    void HideBanner();
    void DestroyBanner();

    bool isBigBannerLoaded() const { return IsBannerLoaded(); }
    const std::optional<adnet::PrimaryBannerView>& bannerViewBig() const { return View(); }
};
