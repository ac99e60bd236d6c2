// The gameplay scene's open sequences and close table. The pause and revive views open without
// a wait so that they show up while the game is frozen at time scale 0.
#include "screens/UIViewController.h"

#include "ads/IAdManager.h"
#include "mission/MissionNotifications.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "screens/ViewWiring.h"

#include <string>

namespace {

// Counted by WaitSeconds in game time, so it would not run out while the time scale is 0.
constexpr double kGameOverDelaySeconds = 3.0; // the last kill or the death plays out first

View* Wired(const engine::Ref<View>& view, const char* field) {
    return ::Wired(view, "UIViewController", field);
}

} // namespace

UIViewController* UIViewController::Instance() {
    return FoundByName(instance, "UIViewController");
}

bool UIViewController::DialogShown() {
    const UIViewController* views = Instance();
    if (!views) return false;
    // The pause view is left out on purpose of the list: only the revive offer and the result
    // count as a dialog. Unset references are skipped without a log, as this is a query.
    for (const engine::Ref<View>* dialog : {&views->revivePanel, &views->gameOver})
        if (const View* view = dialog->Get(); view && view->IsShown()) return true;
    return false;
}

void UIViewController::OnEnabled() {
    // A static function that finds the controller afresh at each call, so the pointer does not
    // depend on this instance and OnDisabled leaves it in place.
    MissionNotifications::dialogShown = &UIViewController::DialogShown;
    MissionNotifications::missionComplete.Subscribe<&UIViewController::OnMissionComplete>(*this);
    MissionNotifications::playerDied.Subscribe<&UIViewController::OnPlayerDied>(*this);
    MissionNotifications::paused.Subscribe<&UIViewController::OnPaused>(*this);
    MissionNotifications::resumed.Subscribe<&UIViewController::OnResumed>(*this);
}

void UIViewController::OnDisabled() {
    MissionNotifications::missionComplete.Unsubscribe<&UIViewController::OnMissionComplete>(*this);
    MissionNotifications::playerDied.Unsubscribe<&UIViewController::OnPlayerDied>(*this);
    MissionNotifications::paused.Unsubscribe<&UIViewController::OnPaused>(*this);
    MissionNotifications::resumed.Unsubscribe<&UIViewController::OnResumed>(*this);
}

// Only the scene's controller answers: the one found by its name, as a mission would ask it.
void UIViewController::OnMissionComplete() {
    if (Instance() == this) OpenView(Views::GameOver);
}

void UIViewController::OnPlayerDied() {
    if (Instance() == this) OpenView(Views::Revive);
}

void UIViewController::OnPaused() {
    if (Instance() == this) OpenView(Views::pause);
}

void UIViewController::OnResumed() {
    if (Instance() == this) CloseView(Views::pause);
}

void UIViewController::OpenView(Views view) {
    // Each call has its own wait: two GameOver requests one second apart reach Open at three and
    // four seconds, counted from the first.
    StartRoutine(OpenViews(view));
}

engine::Routine UIViewController::OpenViews(Views view) {
    switch (view) {
    case Views::Revive:
        if (View* revive = Wired(revivePanel, "revivePanel")) revive->Open();
        break;
    case Views::pause:
        if (View* pause = Wired(pausePanel, "pausePanel")) pause->Open();
        if (IAdManager* ads = IAdManager::Instance()) ads->ShowSecondaryInterstitial();
        break;
    case Views::GameOver:
        co_await engine::WaitSeconds{kGameOverDelaySeconds};
        // The result never opens under the revive offer: it waits for the offer to close, and a
        // player revived meanwhile plays on without it.
        if (ReviveShown()) {
            co_await engine::WaitUntil{[this] { return !ReviveShown(); }};
            const kit::Player* player = Host().FindFirst<kit::Player>();
            if (player && !player->IsDead()) break;
        }
        if (View* result = Wired(gameOver, "gameOver")) result->Open();
        fadeIn.Raise();
        break;
    default:
        break; // a menu identifier: not this scene's
    }
}

bool UIViewController::ReviveShown() const {
    const View* revive = revivePanel.Get();
    return revive && revive->IsShown();
}

void UIViewController::CloseView(Views view) {
    switch (view) {
    case Views::GameOver:
        if (View* result = Wired(gameOver, "gameOver")) result->Close();
        // View::Close only starts its one-second delay, so listeners hear this while the view is
        // still visible and can play the fade in that time.
        fadeOut.Raise();
        break;
    case Views::pause:
        if (View* pause = Wired(pausePanel, "pausePanel")) pause->Close();
        break;
    case Views::Revive:
        if (View* revive = Wired(revivePanel, "revivePanel")) revive->Close();
        break;
    // Menu identifiers such as Settings, and numbers outside the enumeration, fall through here
    // without effect.
    default:
        break;
    }
}

const engine::OperationTable UIViewController::kOperations{{
    engine::Operation<&UIViewController::OpenView>(
        "OpenView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
    engine::Operation<&UIViewController::CloseView>(
        "CloseView", {engine::LogLevel::Error, "{name}: the argument is not a view identifier"}),
}};
