// Every button restores normal time first: the pause froze it, and loading or playing on
// must not inherit a frozen clock.
#include "screens/GamePause.h"

#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenActions.h"
#include "screens/UIViewController.h"
#include "state/GameController.h"

namespace {

void NormalTime() {
    engine::Engine::Current().Time().SetTimeScale(1);
}

} // namespace

void GamePause::OnEnabled() {
    if (engine::SceneObject* hud = map.Get()) hud->SetActive(false);
}

void GamePause::Close() {
    View::Close();
    // Play goes on from here whichever way the pause ended (Resume, or the pause input).
    if (engine::SceneObject* hud = map.Get()) hud->SetActive(true);
}

void GamePause::HomeBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    NormalTime();
    if (GameController* game = LiveGameController("GamePause"))
        game->GetGameData().SetCurrentEnv("");
    LoadBehindLoadingScreen("MainMenu");
}

void GamePause::RestartBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    NormalTime();
    LoadBehindLoadingScreen("GamePlay");
}

void GamePause::ResumeBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    NormalTime();
    // The pause input set the kit's paused flag; left set, the player could neither move,
    // look nor fire after resuming from this button.
    if (kit::Player* player = engine::Engine::Current().FindFirst<kit::Player>()) {
        player->paused = false;
    }
    if (UIViewController* views = UIViewController::Instance()) views->CloseView(Views::pause);
    if (engine::SceneObject* hud = map.Get()) hud->SetActive(true);
}

bool GamePause::CallOperation(std::string_view name, const engine::OperationArgument& argument) {
    if (name == "HomeBtn") {
        HomeBtn();
        return true;
    }
    if (name == "RestartBtn") {
        RestartBtn();
        return true;
    }
    if (name == "ResumeBtn") {
        ResumeBtn();
        return true;
    }
    return View::CallOperation(name, argument);
}
