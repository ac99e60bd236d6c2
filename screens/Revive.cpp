// The subscription follows the view's visibility exactly, so a video completed while the
// offer is hidden revives nobody through it; while shown, only after Yes asked for one.
#include "screens/Revive.h"

#include "ads/IAdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/UIViewController.h"

void Revive::OnEnabled() {
    asked_ = false;
    failing_ = false;
    SetButtonsInteractable(true);
    IAdManager::OnRewardedAdCompleteEvent.Subscribe<&Revive::onRewardedVideoCompleted>(*this);
}

void Revive::OnDisabled() {
    IAdManager::OnRewardedAdCompleteEvent.Unsubscribe<&Revive::onRewardedVideoCompleted>(*this);
}

void Revive::ReviveYes() {
    if (IsClosing() || failing_) return;
    if (IsInternetAvailable()) {
        asked_ = true;
        if (IAdManager* ads = IAdManager::Instance()) ads->ShowVideoNetworkRewarded();
        return;
    }
    if (engine::TextLabel* message = errorMsg.Get()) {
        message->Object().SetActive(true);
        message->text = "No internet connection!";
    } else {
        engine::LogError("Revive: the label 'errorMsg' is not set");
    }
    // The failure is decided and its result on its way: a revive now would leave that result
    // over a player playing on.
    failing_ = true;
    asked_ = false;
    SetButtonsInteractable(false);
    if (UIViewController* views = UIViewController::Instance()) views->OpenView(Views::GameOver);
}

void Revive::ReviveNo() {
    if (IsClosing() || failing_) return;
    if (UIViewController* views = UIViewController::Instance()) {
        views->CloseView(Views::Revive);
        views->OpenView(Views::GameOver);
    }
}

void Revive::onRewardedVideoCompleted() {
    // Only the video this offer asked for revives, and once: an interstitial watched to its
    // end, or a second report, is no reason to bring anyone back.
    if (!asked_ || IsClosing() || failing_) return;
    asked_ = false;
    if (UIViewController* views = UIViewController::Instance()) views->CloseView(Views::Revive);
    if (GamePlayManager* manager = gamePlayManager.Get()) {
        manager->RevivePlayer();
    } else {
        engine::LogError("Revive: gamePlayManager is not set: nobody to revive");
    }
}

bool Revive::IsInternetAvailable() const {
    return Host().App().IsNetworkReachable();
}

const engine::OperationTable Revive::kOperations{
    {
        engine::Operation<&Revive::ReviveYes>("ReviveYes"),
        engine::Operation<&Revive::ReviveNo>("ReviveNo"),
        engine::Operation<&Revive::onRewardedVideoCompleted>("onRewardedVideoCompleted"),
    },
    &View::kOperations};
