// The main menu, view MainMenu of the menu scene's controller: Play, more games, rate us, the
// privacy policy, the settings panel it shows and hides itself, and Exit behind a confirmation.
// Knows the long-lived objects, the controller's view identifiers and the engine; no other view.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/View.h"

#include <string_view>

class Menu : public engine::ComponentOf<Menu, View> {
public:
    engine::Ref<engine::SceneObject> SettingPanel; // carries the SettingsUI view
    engine::Ref<engine::SceneObject> exitPanel;

    // Whenever shown: the centre top banner, a free pointer and the menu music.
    void OnEnabled() override;

    void PlayBtn();
    void MoreGamesBtn();
    void RateUsBtn();
    void PrivacyPolicyBtn();
    void SettingButton();
    void SettingBackButton();
    void ExitButton();
    void ExitYes();
    void ExitNo();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
