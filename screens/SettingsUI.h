// The settings panel: the sound-effect and music switches and a privacy-policy link. Each
// change goes both to the stored settings and to the sound controller, so the two stay in step.
// Shown and hidden by the main menu itself: its view protocol does nothing.
// Knows the long-lived objects and the engine; no other view.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "screens/View.h"

#include <string_view>

class SettingsUI : public engine::ComponentOf<SettingsUI, View> {
public:
    // Of each switch exactly one widget is shown: the "on" one while the sound is on.
    engine::Ref<engine::SceneObject> soundOnBtn;
    engine::Ref<engine::SceneObject> soundOffBtn;
    engine::Ref<engine::SceneObject> musicOnBtn;
    engine::Ref<engine::SceneObject> musicOffBtn;

    // Whenever shown: copies the stored settings into the sound controller and the switches.
    void OnEnabled() override;

    void Open() override {}
    void Close() override {}

    // "ON" or "OFF"; any other text changes nothing beyond the click.
    void SOundOnOffBtn(std::string_view text);
    void MusicOnOffBtn(std::string_view text);
    void BackBtn();
    void PrivacyPolicy();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    void ShowSfx(bool on);
    void ShowMusic(bool on);
};
