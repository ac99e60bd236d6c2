// Each step looks its long-lived object up at the moment of the press, so a scene change in
// between never leaves a screen holding a stale one.
#include "screens/ScreenActions.h"

#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "screens/GameViewController.h"
#include "state/GameController.h"

#include <string>

void PlayClickSound() {
    if (SoundController* sound = SoundController::Instance()) {
        sound->PlaySound(SoundClip::ButtonSound, 1);
    } else {
        engine::LogWarning("no SoundController in the loaded scenes: the click is not played");
    }
}

void SwitchView(Views closing, Views opening) {
    GameViewController* controller = GameViewController::Instance();
    if (!controller) {
        engine::LogError("no GameViewController in the scene: the screen stays as it is");
        return;
    }
    controller->CloseView(closing);
    controller->OpenView(opening);
}

void OpenConfiguredAddress(engine::Engine& running, std::string_view setting,
                           std::string_view defaultAddress) {
    running.App().OpenAddress(running.Config().Text(setting, defaultAddress));
}

GameController* LiveGameController(std::string_view who) {
    GameController* controller = GameController::Instance();
    if (!controller)
        engine::LogError(std::string(who) + ": no GameController in the loaded scenes");
    return controller;
}
