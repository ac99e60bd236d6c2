/*
 * Runs a cycle of load, show and close around one held interstitial, driven by the network's
 * reports. A delayed call makes the first load; LoadInterstitial fills interstitialAd and
 * subscribes the handlers that keep isLoaded and didClose. A close disposes the held ad and goes
 * straight back to LoadInterstitial, while a failure only clears isLoaded and leaves the next load
 * to a caller.
 */
#include "ads/SecondaryInterstitial.h"

#include "ads/AdsIDS.h"
#include "ads/LoadFresh.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kFirstLoadSeconds = 7;
}

void SecondaryInterstitial::OnStarted() {
    // The string must match the name LoadInterstitial has in kOperations, since the delayed call
    // reaches the method through it.
    CallLater("LoadInterstitial", kFirstLoadSeconds);
}

void SecondaryInterstitial::OnDestroyed() {
    if (interstitialAd) interstitialAd->Dispose();
    engine::LogInfo("InterstitialAdTest was destroyed!");
}

const engine::OperationTable SecondaryInterstitial::kOperations{{
    engine::Operation<&SecondaryInterstitial::LoadInterstitial>("LoadInterstitial"),
    engine::Operation<&SecondaryInterstitial::ShowInterstitial>("ShowInterstitial"),
}};

void SecondaryInterstitial::LoadInterstitial() {
    engine::LogInfo("Loading interstitial ad...");
    // LoadFresh runs this lambda after creating the ad and before loading it, so a report that
    // comes early in the load already has its handler.
    ads::LoadFresh(interstitialAd, AdsIDS::secondaryInterstitialAdID(), Object(), [this](auto& ad) {
        ad.Loaded().template Subscribe<&SecondaryInterstitial::HandleLoaded>(*this);
        ad.FailedWithError().template Subscribe<&SecondaryInterstitial::HandleFailedWithError>(
            *this);
        ad.LoggingImpression().template Subscribe<&SecondaryInterstitial::HandleImpression>(*this);
        ad.Clicked().template Subscribe<&SecondaryInterstitial::HandleClicked>(*this);
        ad.Closed().template Subscribe<&SecondaryInterstitial::HandleClosed>(*this);
        ad.ActivityDestroyed().template Subscribe<&SecondaryInterstitial::HandleActivityDestroyed>(
            *this);
    });
}

void SecondaryInterstitial::ShowInterstitial() {
    if (interstitialAd) interstitialAd->Show();
}

// Reports of an older interstitial still set and clear the flags, as the network delivers them.
void SecondaryInterstitial::HandleLoaded() {
    engine::LogInfo("Interstitial ad loaded.");
    isLoaded = true;
    didClose = false;
    const bool valid = interstitialAd && interstitialAd->IsValid();
    engine::LogInfo(std::string("Ad loaded and is ") + (valid ? "valid" : "invalid") +
                    ". Click show to present!");
}

void SecondaryInterstitial::HandleFailedWithError(const std::string& error) {
    isLoaded = false;
    engine::LogInfo("Interstitial ad failed to load with error: " + error);
}

void SecondaryInterstitial::HandleImpression() {
    engine::LogInfo("Interstitial ad logged impression.");
}

void SecondaryInterstitial::HandleClicked() {
    engine::LogInfo("Interstitial ad clicked.");
}

void SecondaryInterstitial::HandleClosed() {
    engine::LogInfo("Interstitial ad did close.");
    // Both flags are set before the reload: a loaded report arriving while LoadInterstitial runs
    // would otherwise have its values overwritten.
    isLoaded = false;
    didClose = true;
    ads::DisposeAndLoadAgain(interstitialAd, [this] { LoadInterstitial(); });
}

void SecondaryInterstitial::HandleActivityDestroyed() {
    // didClose holds from a close until the next loaded report, so an activity destroyed in that
    // span logs nothing.
    if (didClose) return;
    engine::LogInfo("Interstitial activity destroyed without being closed first.");
    engine::LogInfo("Game should resume.");
}
