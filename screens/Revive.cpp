// The subscription follows the view's visibility exactly, so a video completed while the
// offer is hidden revives nobody through it.
#include "screens/Revive.h"

#include "ads/IAdManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/UIViewController.h"

void Revive::OnEnabled() {
    IAdManager::OnRewardedAdCompleteEvent.Subscribe<&Revive::onRewardedVideoCompleted>(*this);
}

void Revive::OnDisabled() {
    IAdManager::OnRewardedAdCompleteEvent.Unsubscribe<&Revive::onRewardedVideoCompleted>(*this);
}

void Revive::ReviveYes() {
    if (IsInternetAvailable()) {
        if (IAdManager* ads = IAdManager::Instance()) ads->ShowVideoNetworkRewarded();
        return;
    }
    if (engine::TextLabel* message = errorMsg.Get()) {
        message->Object().SetActive(true);
        message->text = "No internet connection!";
    } else {
        engine::LogError("Revive: the label 'errorMsg' is not set");
    }
    if (UIViewController* views = UIViewController::Instance()) views->OpenView(Views::GameOver);
}

void Revive::ReviveNo() {
    if (UIViewController* views = UIViewController::Instance()) {
        views->CloseView(Views::Revive);
        views->OpenView(Views::GameOver);
    }
}

void Revive::onRewardedVideoCompleted() {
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
