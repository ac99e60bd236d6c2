// A banner of the secondary network that the scene shows by itself (the facade does not know
// it): every load replaces the banner, which is first placed at the offset (0, 100) and moved to
// its stored position when the device turns. Depends on platform/ads and the engine only.
#pragma once

#include "platform/ads/SecondaryBannerView.h"
#include "platform/engine/AppServices.h"
#include "platform/engine/Component.h"

#include <cstdint>
#include <optional>
#include <vector>

class SecondaryBanner : public engine::ComponentOf<SecondaryBanner> {
public:
    std::optional<adnet::SecondaryBannerView> adView;
    adnet::SecondaryBannerView::Position currentAdViewPosition =
        adnet::SecondaryBannerView::Position::Top;
    engine::ScreenOrientation currentScreenOrientation = engine::ScreenOrientation::Unknown;
    std::vector<adnet::SecondaryBannerView::Size> adSizeArray;
    std::int32_t currentAdSize = 0;

    void OnCreated() override;
    // A turned device re-places a banner at its stored position; a new size in the same
    // orientation moves nothing.
    void OnScreenResized() override;
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    void ShowBanner();
    void LoadBanner();
    // Custom (0) places the banner at (0, 100), Top (1) and Bottom (2) at the network's places;
    // any other value moves nothing and is not stored.
    void SetAdViewPosition(adnet::SecondaryBannerView::Position adPosition);

private:
    void HandleLoaded();
    void HandleFailedWithError(const std::string& error);
    void HandleImpression();
    void HandleClicked();
};
