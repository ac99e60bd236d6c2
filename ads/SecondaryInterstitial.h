// Keeps an interstitial of the secondary network: the first load 7 s after start, a new load at
// once after every close. A failed load is not retried here; the facade's delayed
// LoadSecondaryInter does that. Depends on platform/ads only.
#pragma once

#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>

class SecondaryInterstitial : public engine::ComponentOf<SecondaryInterstitial> {
public:
    std::optional<adnet::SecondaryFullScreenAd> interstitialAd;
    bool isLoaded = false; // read by the facade
    bool didClose = false;

    void OnStarted() override;
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    // A new interstitial replaces the current one (which is not disposed here) and loads.
    void LoadInterstitial();
    // Shows the current interstitial; without one nothing is shown.
    void ShowInterstitial();

private:
    void HandleLoaded();
    void HandleFailedWithError(const std::string& error);
    void HandleImpression();
    void HandleClicked();
    void HandleClosed();
    void HandleActivityDestroyed();
};
