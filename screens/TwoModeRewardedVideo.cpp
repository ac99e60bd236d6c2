// The facade's completion notification is class-wide and lives across scenes, so a completion
// counts only after this panel asked for a video; without a network the controller's own Yes
// fails the mission and nothing is asked for.
#include "screens/TwoModeRewardedVideo.h"

#include "ads/IAdManager.h"
#include "platform/engine/Log.h"

void TwoModeRewardedVideo::OnEnabled() {
    IAdManager::OnRewardedAdCompleteEvent.Subscribe<&TwoModeRewardedVideo::RewardedVideoCompleted>(
        *this);
}

void TwoModeRewardedVideo::OnDisabled() {
    IAdManager::OnRewardedAdCompleteEvent
        .Unsubscribe<&TwoModeRewardedVideo::RewardedVideoCompleted>(*this);
}

void TwoModeRewardedVideo::ShowVideo() {
    const GameManager* controller = gm.Get();
    if (!controller) {
        engine::LogWarning("TwoModeRewardedVideo: 'gm' is not set: no video is asked for");
        return;
    }
    if (!controller->IsInternetAvailable()) return;
    IAdManager* ads = IAdManager::Instance();
    if (!ads) {
        engine::LogWarning("TwoModeRewardedVideo: no advertising facade: no video is asked for");
        return;
    }
    asked_ = true;
    ads->ShowVideoNetworkRewarded();
}

void TwoModeRewardedVideo::RewardedVideoCompleted() {
    if (!asked_) return;
    asked_ = false;
    if (GameManager* controller = gm.Get()) controller->onRewardedVideoCompleted();
}

const engine::OperationTable TwoModeRewardedVideo::kOperations{{
    engine::Operation<&TwoModeRewardedVideo::ShowVideo>("ShowVideo"),
}};
