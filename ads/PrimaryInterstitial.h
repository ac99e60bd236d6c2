// Keeps an interstitial of the primary network loading or loaded: the first request 4 s after
// start, a fresh one 3 s after every close, and while loads fail a retry every 3 s with at most
// one pending. The facade shows it once it reports loaded. Depends on platform/ads only.
#pragma once

#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/engine/Component.h"

#include <optional>
#include <string>

class PrimaryInterstitial : public engine::ComponentOf<PrimaryInterstitial> {
public:
    std::optional<adnet::PrimaryFullScreenAd> interstitial;
    bool isRequesting = false; // a retry after a failed load is scheduled and has not run yet

    void OnStarted() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    // A new interstitial replaces the current one (which is not destroyed) and loads.
    void RequestInterstitial();
    void RequestAgain();
    // Logs the current interstitial, then shows it; without one nothing is shown.
    void ShowPrimaryInterstitial();
    // The current interstitial reports loaded; false while there is none.
    bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
};
