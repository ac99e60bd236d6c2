/*
 * Runs a cycle of timed requests for a full-screen ad. Start schedules the first request, each
 * request builds a new ad and subscribes the handlers, and the close and failure handlers schedule
 * the next one by operation name. The failure handler and RequestAgain share isRequesting, which
 * keeps repeated failure reports from queuing several retries.
 */
#include "ads/PrimaryInterstitial.h"

#include "ads/AdsIDS.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kFirstRequestSeconds = 4;
constexpr double kRetrySeconds = 3;
constexpr double kAfterCloseSeconds = 3;
} // namespace

void PrimaryInterstitial::OnStarted() {
    CallLater("RequestInterstitial", kFirstRequestSeconds);
}

// The names given to CallLater in this class match entries of this table, so a renamed operation
// has to change in both places.
const engine::OperationTable PrimaryInterstitial::kOperations{{
    engine::Operation<&PrimaryInterstitial::RequestInterstitial>("RequestInterstitial"),
    engine::Operation<&PrimaryInterstitial::RequestAgain>("RequestAgain"),
    engine::Operation<&PrimaryInterstitial::ShowPrimaryInterstitial>("ShowPrimaryInterstitial"),
}};

void PrimaryInterstitial::RequestInterstitial() {
    interstitial.emplace(AdsIDS::interstitialAdID());
    // The subscriptions belong to the ad object, so each new one needs all five again, and before
    // its load starts.
    interstitial->Loaded().Subscribe<&PrimaryInterstitial::HandleOnAdLoaded>(*this);
    interstitial->FailedToLoad().Subscribe<&PrimaryInterstitial::HandleOnAdFailedToLoad>(*this);
    interstitial->Opening().Subscribe<&PrimaryInterstitial::HandleOnAdOpened>(*this);
    interstitial->Closed().Subscribe<&PrimaryInterstitial::HandleOnAdClosed>(*this);
    interstitial->LeavingApplication()
        .Subscribe<&PrimaryInterstitial::HandleOnAdLeavingApplication>(*this);
    const adnet::LoadOptions options = adnet::LoadOptions::Builder().Build();
    if (interstitial->IsLoaded()) return;
    interstitial->Load(options);
}

void PrimaryInterstitial::RequestAgain() {
    // Cleared before the request, so that a failure of this load, however early it is reported,
    // can schedule the next retry.
    isRequesting = false;
    RequestInterstitial();
}

void PrimaryInterstitial::ShowPrimaryInterstitial() {
    engine::LogInfo("Is Inter Null    " + (interstitial ? interstitial->Describe() : ""));
    if (interstitial) interstitial->Show();
}

void PrimaryInterstitial::HandleOnAdLoaded() {
    engine::LogInfo("Interstitial HandleAdLoaded event received");
}

void PrimaryInterstitial::HandleOnAdFailedToLoad(const std::string& message) {
    engine::LogInfo("HandleFailedToReceiveAd event received with message: " + message);
    // Failures reported during the wait add no second timer: reports at 0 s and 1 s lead to a
    // single retry at 3 s.
    if (isRequesting) return;
    isRequesting = true;
    CallLater("RequestAgain", kRetrySeconds);
}

void PrimaryInterstitial::HandleOnAdOpened() {
    engine::LogInfo("HandleAdOpened event received");
}

void PrimaryInterstitial::HandleOnAdClosed() {
    isRequesting = false;
    engine::LogInfo("HandleAdClosed event received");
    CallLater("RequestInterstitial", kAfterCloseSeconds);
}

void PrimaryInterstitial::HandleOnAdLeavingApplication() {
    engine::LogInfo("HandleAdLeavingApplication event received");
}
