// The mission result, view GameOver of the gameplay scene: the result word and the reward lines
// a second after it is shown, the coins and the next mission for a completion, and the ways on
// (home, the same mission again, the next one). Knows the long-lived objects, the advertising
// facade and the loading road; no other view.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "screens/View.h"

#include <string_view>

class GameOver : public engine::ComponentOf<GameOver, View> {
public:
    engine::Ref<engine::TextLabel> gameResultText;
    engine::Ref<engine::TextLabel> cashText;
    engine::Ref<engine::TextLabel> bonusText;
    engine::Ref<engine::TextLabel> totalText;
    engine::Ref<engine::SceneObject> nextBtn;
    engine::Ref<engine::SceneObject> map;

    // Whenever shown: the result sequence of the stored level status.
    void OnEnabled() override;

    void HomeBtn();
    void RestartBtn();
    void NextBtn();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    engine::Routine ShowGameOver();
    engine::Routine ShowMissionFailed();
    void SetLabels(const char* result, const char* cash, const char* bonus, const char* total);
    // The buttons of the view take taps, or show that they do not yet.
    void SetButtonsLive(bool live);
    // True for the first way out once the result shows; false for every tap after it.
    bool Leave();

    bool buttonsLive_ = true;
    bool leaving_ = false;
};
