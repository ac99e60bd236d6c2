// Every button restores normal time first: the pause froze it, and loading or playing on
// must not inherit a frozen clock.
#include "screens/GamePause.h"

#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenActions.h"
#include "screens/UIViewController.h"
#include "state/GameController.h"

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
    Host().Time().SetTimeScale(1);
    if (GameController* game = LiveGameController("GamePause"))
        game->GetGameData().SetCurrentEnv("");
    LoadBehindLoadingScreen(Host(), "MainMenu");
}

void GamePause::RestartBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    Host().Time().SetTimeScale(1);
    LoadBehindLoadingScreen(Host(), "GamePlay");
}

void GamePause::ResumeBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    Host().Time().SetTimeScale(1);
    // The pause input set the kit's paused flag; left set, the player could neither move,
    // look nor fire after resuming from this button.
    if (kit::Player* player = Host().FindFirst<kit::Player>()) {
        player->paused = false;
    }
    if (UIViewController* views = UIViewController::Instance()) views->CloseView(Views::pause);
    if (engine::SceneObject* hud = map.Get()) hud->SetActive(true);
}

const engine::OperationTable GamePause::kOperations{
    {
        engine::Operation<&GamePause::HomeBtn>("HomeBtn"),
        engine::Operation<&GamePause::RestartBtn>("RestartBtn"),
        engine::Operation<&GamePause::ResumeBtn>("ResumeBtn"),
    },
    &View::kOperations};
