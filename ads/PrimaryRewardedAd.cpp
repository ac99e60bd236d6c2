/*
 * Drives the single rewarded video that the primary network shares with its users. Start takes
 * that video, subscribes the handlers and schedules the first load; from then on the reward and
 * close handlers ask for the next load on the same object. The video is not rebuilt between loads,
 * so the subscriptions made in OnStarted keep serving. A reward reaches the rest of the game
 * through the static notification, not through a return value or a flag.
 */
#include "ads/PrimaryRewardedAd.h"

#include "ads/AdsIDS.h"
#include "platform/ads/PrimaryNetwork.h"
#include "platform/engine/Log.h"

#include <charconv>

namespace {

constexpr double kFirstLoadSeconds = 10;

// The shortest text that reads back as the same number: 1 is "1", 2.5 is "2.5".
std::string NumberText(double value) {
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so 64 leaves ample room.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the string is built from the range up to end. The
    // fallback has a fixed six decimals and would give 2.500000 for 2.5.
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

} // namespace

void PrimaryRewardedAd::OnStarted() {
    // The load itself runs 10 s later, when the lines below have taken the video and subscribed
    // the handlers.
    CallLater("RequestRewardBasedVideo", kFirstLoadSeconds);
    rewardBasedVideo = adnet::PrimaryNetwork::Current().SharedRewardedVideo();
    rewardBasedVideo->Loaded().Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoLoaded>(*this);
    rewardBasedVideo->FailedToLoad()
        .Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoFailedToLoad>(*this);
    rewardBasedVideo->Opening().Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoOpened>(*this);
    rewardBasedVideo->Started().Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoStarted>(*this);
    rewardBasedVideo->Rewarded().Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoRewarded>(
        *this);
    rewardBasedVideo->Closed().Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoClosed>(*this);
    rewardBasedVideo->LeavingApplication()
        .Subscribe<&PrimaryRewardedAd::HandleRewardBasedVideoLeftApplication>(*this);
}

const engine::OperationTable PrimaryRewardedAd::kOperations{{
    engine::Operation<&PrimaryRewardedAd::RequestRewardBasedVideo>("RequestRewardBasedVideo"),
    engine::Operation<&PrimaryRewardedAd::ShowRewardedAd>("ShowRewardedAd"),
}};

void PrimaryRewardedAd::RequestRewardBasedVideo() {
    // This method is public and also listed by name in the table, so a call can come before
    // OnStarted has filled the video.
    if (!rewardBasedVideo) {
        engine::LogWarning("RequestRewardBasedVideo: the component has not started yet; "
                           "nothing is loaded");
        return;
    }
    rewardBasedVideo->Load(adnet::LoadOptions::Builder().Build(), AdsIDS::rewardedAdID());
}

void PrimaryRewardedAd::ShowRewardedAd() {
    if (rewardBasedVideo) rewardBasedVideo->Show();
}

void PrimaryRewardedAd::HandleRewardBasedVideoLoaded() {
    engine::LogInfo("HandleRewardBasedVideoLoaded event received");
}

void PrimaryRewardedAd::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    engine::LogInfo("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void PrimaryRewardedAd::HandleRewardBasedVideoOpened() {
    engine::LogInfo("HandleRewardBasedVideoOpened event received");
}

void PrimaryRewardedAd::HandleRewardBasedVideoStarted() {
    engine::LogInfo("HandleRewardBasedVideoStarted event received");
}

void PrimaryRewardedAd::HandleRewardBasedVideoRewarded(double amount, const std::string& type) {
    // The notification carries neither amount nor type; both only go to the log, so listeners
    // learn just that a reward was reported.
    rewardedVideoCompleted.Raise();
    engine::LogInfo("Rewarded Video Ad Completed " + NumberText(amount) + " " + type);
    RequestRewardBasedVideo();
}

void PrimaryRewardedAd::HandleRewardBasedVideoClosed() {
    engine::LogInfo("HandleRewardBasedVideoClosed event received");
    // A video can be closed without a reward report, so the close has to ask for a load as well.
    // When both reports come, each of them asks.
    RequestRewardBasedVideo();
}

void PrimaryRewardedAd::HandleRewardBasedVideoLeftApplication() {
    engine::LogInfo("HandleRewardBasedVideoLeftApplication event received");
}
