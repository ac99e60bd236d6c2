// The click goes first, so it sounds when effects are switched off and not when they are
// switched on from off.
#include "screens/SettingsUI.h"

#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "screens/ScreenActions.h"
#include "state/GameController.h"

#include <optional>
#include <string>
#include <variant>

namespace {

constexpr std::string_view kPrivacyPolicyPage = "https://www.example.com/settings-privacy-policy";

void ShowSwitch(const engine::Ref<engine::SceneObject>& onWidget,
                const engine::Ref<engine::SceneObject>& offWidget, bool on) {
    // Each widget is switched on its own, so one missing reference does not stop the other from
    // changing. With on true, the "on" widget is shown and the "off" one hidden; one error covers
    // either or both missing.
    if (engine::SceneObject* widget = onWidget.Get()) widget->SetActive(on);
    if (engine::SceneObject* widget = offWidget.Get()) widget->SetActive(!on);
    if (!onWidget || !offWidget) engine::LogError("SettingsUI: a switch widget is not set");
}

// A null result makes ApplySfx and ApplyMusic return early, but their callers carry on. The choice
// is still stored and shown, and OnEnabled passes it to a sound controller the next time the panel
// is shown with one loaded.
SoundController* Sound() {
    SoundController* sound = SoundController::Instance();
    if (!sound)
        engine::LogWarning("SettingsUI: no SoundController in the loaded scenes: only the "
                           "setting changes");
    return sound;
}

void ApplySfx(bool on) {
    SoundController* sound = Sound();
    if (!sound) return;
    if (on) {
        sound->EnableSFX();
    } else {
        sound->DisableSFX();
    }
}

void ApplyMusic(bool on) {
    SoundController* sound = Sound();
    if (!sound) return;
    if (on) {
        sound->EnableMusic();
    } else {
        sound->DisableMusic();
    }
}

// True for "ON", false for "OFF", none (logged) for any other text.
std::optional<bool> SwitchText(std::string_view handler, std::string_view text) {
    // The comparison is exact, so "On" or "ON " with a space counts as neither.
    if (text == "ON") return true;
    if (text == "OFF") return false;
    engine::LogWarning("SettingsUI: " + std::string(handler) + " ignores the text '" +
                       std::string(text) + "' (ON or OFF)");
    return std::nullopt;
}

} // namespace

void SettingsUI::OnEnabled() {
    // Without the stored settings there is nothing to copy, so the sound and the widgets keep
    // their present state.
    GameController* game = LiveGameController("SettingsUI");
    if (!game) return;
    SettingController& settings = game->GetSettingController();

    // Values flow outward from the stored settings here; nothing is written back.
    const bool sfx = settings.IsSfxEnabled();
    ApplySfx(sfx);
    ShowSfx(sfx);

    const bool music = settings.IsMusicEnabled();
    ApplyMusic(music);
    ShowMusic(music);
}

void SettingsUI::SOundOnOffBtn(std::string_view text) {
    if (IsClosing()) return;
    PlayClickSound();
    // The text names the wanted state rather than asking for a toggle, so a repeated "ON" leaves
    // the effects on. It is checked before any state changes.
    const std::optional<bool> on = SwitchText("SOundOnOffBtn", text);
    if (!on) return;
    // Must come before ApplySfx: otherwise a missing game controller would leave the sound changed
    // but the setting not stored, and the two would disagree.
    GameController* game = LiveGameController("SettingsUI");
    if (!game) return;
    ApplySfx(*on);
    game->GetSettingController().SetIsSfxEnabled(*on);
    ShowSfx(*on);
}

void SettingsUI::MusicOnOffBtn(std::string_view text) {
    if (IsClosing()) return;
    PlayClickSound();
    const std::optional<bool> on = SwitchText("MusicOnOffBtn", text);
    if (!on) return;
    GameController* game = LiveGameController("SettingsUI");
    if (!game) return;
    // Reached only with a valid text and a live game controller, so the sound, the stored setting
    // and the widgets are given the same value.
    ApplyMusic(*on);
    game->GetSettingController().SetIsMusicEnabled(*on);
    ShowMusic(*on);
}

void SettingsUI::BackBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    // Hides the object carrying this view directly, without the view controller, because Close is
    // empty here.
    Object().SetActive(false);
}

void SettingsUI::PrivacyPolicy() {
    if (IsClosing()) return;
    PlayClickSound();
    OpenConfiguredAddress(Host(), "settingsPrivacyPolicyUrl", kPrivacyPolicyPage);
}

// OnEnabled and the button handler both come through here, so a restored setting and a pressed one
// are displayed by the same rule.
void SettingsUI::ShowSfx(bool on) {
    ShowSwitch(soundOnBtn, soundOffBtn, on);
}

void SettingsUI::ShowMusic(bool on) {
    ShowSwitch(musicOnBtn, musicOffBtn, on);
}

// The two switch handlers take a text, so their entries also carry an error message about it; the
// other two take no argument.
const engine::OperationTable SettingsUI::kOperations{
    {
        engine::Operation<&SettingsUI::SOundOnOffBtn>(
            "SOundOnOffBtn",
            {engine::LogLevel::Error, "SettingsUI: {name} needs the text ON or OFF"}),
        engine::Operation<&SettingsUI::MusicOnOffBtn>(
            "MusicOnOffBtn",
            {engine::LogLevel::Error, "SettingsUI: {name} needs the text ON or OFF"}),
        engine::Operation<&SettingsUI::BackBtn>("BackBtn"),
        engine::Operation<&SettingsUI::PrivacyPolicy>("PrivacyPolicy"),
    },
    &View::kOperations};
