// The facade's completion notification is class-wide and lives across scenes, so a completion
// counts only after this panel asked for a video; without a network the controller's own Yes
// fails the mission and nothing is asked for.
#include "screens/TwoModeRewardedVideo.h"

#include "ads/IAdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextLabel.h"

namespace {
constexpr float kReportGraceSeconds = 0.5f;
} // namespace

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
    if (engine::TextLabel* message = controller->errorMsg.Get()) message->Object().SetActive(false);
    asked_ = true;
    seen_ = false;
    offScreenSeconds_ = 0;
    ads->ShowVideoNetworkRewarded();
}

void TwoModeRewardedVideo::OnFrame() {
    if (!asked_) return;
    const IAdManager* ads = IAdManager::Instance();
    if (ads && ads->VideoOnScreen()) {
        seen_ = true;
        offScreenSeconds_ = 0;
        return;
    }
    // A network's reward report may come a moment after its video has left the screen.
    offScreenSeconds_ += Host().Time().UnscaledDelta();
    if (offScreenSeconds_ < kReportGraceSeconds) return;
    asked_ = false;
    if (GameManager* controller = gm.Get())
        controller->OfferAgain(seen_ ? "The video did not play to its end: no reward."
                                     : "No video is ready yet: try again in a moment.");
}

void TwoModeRewardedVideo::RewardedVideoCompleted() {
    if (!asked_) return;
    asked_ = false;
    seen_ = false;
    if (GameManager* controller = gm.Get()) controller->onRewardedVideoCompleted();
}

const engine::OperationTable TwoModeRewardedVideo::kOperations{{
    engine::Operation<&TwoModeRewardedVideo::ShowVideo>("ShowVideo"),
}};
