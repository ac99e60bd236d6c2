// The result waits a second after the view appears, so the fade-in plays before the texts
// change; hiding the view in that second ends the sequence and pays nothing. The buttons wait
// for the result too (a way out before it would leave without the coins and the next
// mission) and take one tap in all, since each of them leaves the scene.
#include "screens/GameOver.h"

#include "ads/IAdManager.h"
#include "platform/engine/Log.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenActions.h"
#include "state/GameController.h"

#include <string>

namespace {

constexpr double kResultDelaySeconds = 1.0;
constexpr int kMissionReward = 75; // cash 50 and bonus 25

} // namespace

void GameOver::OnEnabled() {
    leaving_ = false;
    SetButtonsLive(true);
    GameController* game = LiveGameController("GameOver");
    if (!game) return;
    const std::string status = game->GetGameData().LevelStatus();
    if (status == "Complete") {
        SetButtonsLive(false);
        StartRoutine(ShowGameOver());
    } else if (status == "Failed") {
        SetButtonsLive(false);
        StartRoutine(ShowMissionFailed());
    }
}

engine::Routine GameOver::ShowGameOver() {
    co_await engine::WaitSeconds{kResultDelaySeconds};
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowPrimaryInterstitial();
    if (GameController* game = LiveGameController("GameOver")) {
        GameData& data = game->GetGameData();
        // The mission after the one won is open from now on, whatever the stored numbers were.
        const int next = data.CurrentLevel() + 1;
        if (next > data.HighLevel()) data.SetHighLevel(next);
        if (engine::SceneObject* hud = map.Get()) hud->SetActive(false);
        SetLabels("Completed", ": 50", ": 25", ": 75");
        game->GetCurrencyController().AddCoins(kMissionReward);
    }
    SetButtonsLive(true);
}

engine::Routine GameOver::ShowMissionFailed() {
    co_await engine::WaitSeconds{kResultDelaySeconds};
    if (engine::SceneObject* next = nextBtn.Get()) next->SetActive(false);
    if (engine::SceneObject* hud = map.Get()) hud->SetActive(false);
    SetLabels("Failed", ": 0", ": 0", ": 0");
    SetButtonsLive(true);
}

void GameOver::SetButtonsLive(bool live) {
    buttonsLive_ = live;
    SetButtonsInteractable(live);
}

bool GameOver::Leave() {
    if (!IsShown() || !buttonsLive_ || leaving_ || IsClosing()) return false;
    leaving_ = true;
    SetButtonsLive(false);
    return true;
}

void GameOver::SetLabels(const char* result, const char* cash, const char* bonus,
                         const char* total) {
    const struct {
        engine::TextLabel* label;
        const char* field;
        const char* text;
    } lines[] = {{gameResultText.Get(), "gameResultText", result},
                 {cashText.Get(), "cashText", cash},
                 {bonusText.Get(), "bonusText", bonus},
                 {totalText.Get(), "totalText", total}};
    for (const auto& line : lines) {
        if (line.label) {
            line.label->text = line.text;
        } else {
            engine::LogError(std::string("GameOver: the label '") + line.field + "' is not set");
        }
    }
}

void GameOver::HomeBtn() {
    if (!Leave()) return;
    PlayClickSound();
    if (GameController* game = LiveGameController("GameOver"))
        game->GetGameData().SetCurrentEnv("");
    LoadBehindLoadingScreen(Host(), "MainMenu");
}

void GameOver::RestartBtn() {
    if (!Leave()) return;
    PlayClickSound();
    LoadBehindLoadingScreen(Host(), "GamePlay"); // CurrentEnv stays: the same environment again
}

void GameOver::NextBtn() {
    if (!Leave()) return;
    PlayClickSound();
    if (GameController* game = LiveGameController("GameOver")) {
        GameData& data = game->GetGameData();
        data.SetCurrentLevel(data.CurrentLevel() + 1);
        data.SetCurrentEnv("");
    }
    LoadBehindLoadingScreen(Host(), "GamePlay");
}

const engine::OperationTable GameOver::kOperations{
    {
        engine::Operation<&GameOver::HomeBtn>("HomeBtn"),
        engine::Operation<&GameOver::RestartBtn>("RestartBtn"),
        engine::Operation<&GameOver::NextBtn>("NextBtn"),
    },
    &View::kOperations};
