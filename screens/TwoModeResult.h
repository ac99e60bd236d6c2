// The "GameOver" scene's screen after a two-mode mission: shows the outcome the mission stored
// under "GameOver" and leads back to "MainMenu". Knows the engine, the loading road and the
// sound controller; not the mission controller.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextLabel.h"

#include <string_view>

class TwoModeResult : public engine::ComponentOf<TwoModeResult> {
public:
    engine::Ref<engine::TextLabel> resultText;

    // Reads the stored outcome each time the screen is shown.
    void OnEnabled() override;
    // Back to the main menu behind the loading screen.
    void HomeBtn();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(resultText); }
};
