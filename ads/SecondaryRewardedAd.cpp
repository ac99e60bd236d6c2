/*
 * Holds one rewarded video and turns the network's reports into two flags and one event. Enabling
 * the object schedules LoadRewardedVideo, which replaces the held video and subscribes the
 * handlers before loading starts. Loaded, failed and closed reports move isLoaded and didClose;
 * only the server's validation raises OnRewardedAdCompletedEvent. A close disposes the video and
 * loads the next one, independently of whether a reward was reported.
 */
#include "ads/SecondaryRewardedAd.h"

#include "ads/AdsIDS.h"
#include "ads/LoadFresh.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kLoadAfterEnableSeconds = 13;
}

void SecondaryRewardedAd::OnEnabled() {
    // Enabling does not look at what is already held: an object enabled at 0 s and again at 20 s
    // has loads due at 13 s and 33 s, and the second replaces the video of the first.
    CallLater("LoadRewardedVideo", kLoadAfterEnableSeconds);
}

void SecondaryRewardedAd::OnDestroyed() {
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    engine::LogInfo("RewardedVideoAdTest was destroyed!");
}

const engine::OperationTable SecondaryRewardedAd::kOperations{{
    engine::Operation<&SecondaryRewardedAd::LoadRewardedVideo>("LoadRewardedVideo"),
    engine::Operation<&SecondaryRewardedAd::ShowRewardedVideo>("ShowRewardedVideo"),
}};

void SecondaryRewardedAd::LoadRewardedVideo() {
    engine::LogInfo("Loading rewardedVideo ad...");
    ads::LoadFresh(rewardedVideoAd, AdsIDS::secondaryRewardedAdID(), Object(), [this](auto& ad) {
        ad.Loaded().template Subscribe<&SecondaryRewardedAd::HandleLoaded>(*this);
        ad.FailedWithError().template Subscribe<&SecondaryRewardedAd::HandleFailedWithError>(*this);
        ad.LoggingImpression().template Subscribe<&SecondaryRewardedAd::HandleImpression>(*this);
        ad.Clicked().template Subscribe<&SecondaryRewardedAd::HandleClicked>(*this);
        ad.ServerValidated().template Subscribe<&SecondaryRewardedAd::HandleServerValidated>(*this);
        ad.ServerRejected().template Subscribe<&SecondaryRewardedAd::HandleServerRejected>(*this);
        ad.Closed().template Subscribe<&SecondaryRewardedAd::HandleClosed>(*this);
        ad.ActivityDestroyed().template Subscribe<&SecondaryRewardedAd::HandleActivityDestroyed>(
            *this);
    });
}

void SecondaryRewardedAd::ShowRewardedVideo() {
    // isLoaded is not consulted here, so a held video gets Show even while it is still loading;
    // checking the flag is left to the caller.
    if (rewardedVideoAd) rewardedVideoAd->Show();
}

// Reports of an older video still set and clear the flags, as the network delivers them.
void SecondaryRewardedAd::HandleLoaded() {
    engine::LogInfo("RewardedVideo ad loaded.");
    isLoaded = true;
    didClose = false;
    // This looks at the video held now, which after a replacement need not be the one reporting.
    // The result only chooses the log text; isLoaded stays true either way.
    const bool valid = rewardedVideoAd && rewardedVideoAd->IsValid();
    engine::LogInfo(std::string("Ad loaded and is ") + (valid ? "valid" : "invalid") +
                    ". Click show to present!");
}

void SecondaryRewardedAd::HandleFailedWithError(const std::string& error) {
    engine::LogInfo("RewardedVideo ad failed to load with error: " + error);
    isLoaded = false;
}

void SecondaryRewardedAd::HandleImpression() {
    engine::LogInfo("RewardedVideo ad logged impression.");
}

void SecondaryRewardedAd::HandleClicked() {
    engine::LogInfo("RewardedVideo ad clicked.");
}

// The network's reward report: an impression comes as soon as the video starts, and a video
// closed at once must not pay.
void SecondaryRewardedAd::HandleServerValidated() {
    engine::LogInfo("Rewarded video ad validated by server");
    // Nothing here limits the event to one per video: a repeated validation report raises it
    // again.
    OnRewardedAdCompletedEvent.Raise();
}

void SecondaryRewardedAd::HandleServerRejected() {
    engine::LogInfo("Rewarded video ad not validated, or no response from server");
}

void SecondaryRewardedAd::HandleClosed() {
    engine::LogInfo("Rewarded video ad did close.");
    didClose = true;
    // Set ahead of the reload, so that a loaded report raised during it has the last word on both
    // flags.
    isLoaded = false;
    ads::DisposeAndLoadAgain(rewardedVideoAd, [this] { LoadRewardedVideo(); });
}

void SecondaryRewardedAd::HandleActivityDestroyed() {
    if (didClose) return;
    engine::LogInfo("Rewarded video activity destroyed without being closed first.");
    engine::LogInfo("Game should resume. User should not get a reward.");
}
