// A panel for trying every advertising operation by hand: each button forwards to one facade
// operation, and while the panel is shown it logs each rewarded completion the facade relays.
// Holds no state. Depends on the facade and the engine's widgets only.
#pragma once

#include "platform/engine/Component.h"

class AdsTesting : public engine::ComponentOf<AdsTesting> {
public:
    // Adds the panel to `panel` with one labelled button per handler, in a grid.
    static AdsTesting& Place(engine::SceneObject& panel);

    void OnEnabled() override;
    void OnDisabled() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    void ShowBannerLeft();
    void ShowBannerRight();
    void ShowBannerCenter();
    void ShowLeftAndRightBanner();
    void DestroyAllBanners();
    void ShowPrimaryInterstital();
    void ShowSecondaryInterstitial();
    void ShowVideoInter();
    void ShowPrimaryRewardedAd();
    void ShowSecondaryRewardedAd();
    void ShowVideoRewarded();
    void QuitGame();

    void OnRewardedAdDone();
};
