/*
 * Keeps a rewarded video in hand and passes on the server's verdict about a viewing. Enabling the
 * object schedules LoadRewardedVideo, which builds the video and subscribes the handlers; a close
 * disposes the video and loads the next one. The reward takes a separate path from the close:
 * HandleServerValidated raises the notification, while HandleClosed only renews the video and its
 * flags. isLoaded and didClose describe the latest reports, not a particular video object.
 */
#include "ads/SecondaryRewardedAd.h"

#include "ads/AdsIDS.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kLoadAfterEnableSeconds = 13;
}

void SecondaryRewardedAd::OnEnabled() {
    CallLater("LoadRewardedVideo", kLoadAfterEnableSeconds);
}

void SecondaryRewardedAd::OnDestroyed() {
    if (rewardedVideoAd) rewardedVideoAd->Dispose();
    engine::LogInfo("RewardedVideoAdTest was destroyed!");
}

// The delayed load in OnEnabled uses a name from this table, so the two have to be renamed
// together.
const engine::OperationTable SecondaryRewardedAd::kOperations{{
    engine::Operation<&SecondaryRewardedAd::LoadRewardedVideo>("LoadRewardedVideo"),
    engine::Operation<&SecondaryRewardedAd::ShowRewardedVideo>("ShowRewardedVideo"),
}};

void SecondaryRewardedAd::LoadRewardedVideo() {
    engine::LogInfo("Loading rewardedVideo ad...");
    rewardedVideoAd.emplace(AdsIDS::secondaryRewardedAdID());
    rewardedVideoAd->RegisterWith(Object());
    // Subscriptions belong to the video object, so every new video needs the full set again before
    // its Load below.
    rewardedVideoAd->Loaded().Subscribe<&SecondaryRewardedAd::HandleLoaded>(*this);
    rewardedVideoAd->FailedWithError().Subscribe<&SecondaryRewardedAd::HandleFailedWithError>(
        *this);
    rewardedVideoAd->LoggingImpression().Subscribe<&SecondaryRewardedAd::HandleImpression>(*this);
    rewardedVideoAd->Clicked().Subscribe<&SecondaryRewardedAd::HandleClicked>(*this);
    rewardedVideoAd->ServerValidated().Subscribe<&SecondaryRewardedAd::HandleServerValidated>(
        *this);
    rewardedVideoAd->ServerRejected().Subscribe<&SecondaryRewardedAd::HandleServerRejected>(*this);
    rewardedVideoAd->Closed().Subscribe<&SecondaryRewardedAd::HandleClosed>(*this);
    rewardedVideoAd->ActivityDestroyed().Subscribe<&SecondaryRewardedAd::HandleActivityDestroyed>(
        *this);
    rewardedVideoAd->Load();
}

void SecondaryRewardedAd::ShowRewardedVideo() {
    // Only the presence of a video is checked, not isLoaded; that check is left to the caller.
    if (rewardedVideoAd) rewardedVideoAd->Show();
}

// Reports of an older video still set and clear the flags, as the network delivers them.
void SecondaryRewardedAd::HandleLoaded() {
    engine::LogInfo("RewardedVideo ad loaded.");
    isLoaded = true;
    // A new load report starts a new viewing: with the old close mark still set,
    // HandleActivityDestroyed would say nothing if this video ended without a close.
    didClose = false;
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
    // The one place in this class that raises the event. It carries no data, so listeners cannot
    // tell which video earned the reward.
    OnRewardedAdCompletedEvent.Raise();
}

void SecondaryRewardedAd::HandleServerRejected() {
    // A rejection only leaves a log line: nothing is raised, and the flags stay as they are
    // because the close handler renews the video either way.
    engine::LogInfo("Rewarded video ad not validated, or no response from server");
}

void SecondaryRewardedAd::HandleClosed() {
    engine::LogInfo("Rewarded video ad did close.");
    // The flags change before the reload below, so that an early report of the new video is not
    // overwritten by the close of the old one.
    didClose = true;
    isLoaded = false;
    if (rewardedVideoAd) {
        // LoadRewardedVideo overwrites the video without disposing it, so this has to happen
        // first.
        rewardedVideoAd->Dispose();
        LoadRewardedVideo();
    }
}

void SecondaryRewardedAd::HandleActivityDestroyed() {
    // didClose separates the two orders of events: close then destroy returns here, while destroy
    // without a close is logged as an interrupted viewing.
    if (didClose) return;
    engine::LogInfo("Rewarded video activity destroyed without being closed first.");
    engine::LogInfo("Game should resume. User should not get a reward.");
}
