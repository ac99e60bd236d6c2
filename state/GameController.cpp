// Settles which controller survives a scene load, and finds the live one for everyone else
// by a search of the loaded scenes.
#include "state/GameController.h"

#include "platform/engine/Engine.h"

void GameController::Load() {
    // Fresh objects in the order the record lists them; nothing is read from the store here.
    settingController = SettingController();
    gameData = GameData();
    weaponController = WeaponController();
    currencyController = CurrencyController();

    // The newcomer gives way to the survivor of an earlier scene.
    engine::Engine& running = Host();
    if (running.FindAll<GameController>(true).size() == 1) {
        running.KeepAcrossLoads(Object());
    } else {
        running.Destroy(Object());
    }
}

GameController* GameController::Instance() {
    if (instance.Get() == nullptr) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        instance = running ? running->FindFirst<GameController>() : nullptr;
    }
    return instance.Get();
}
