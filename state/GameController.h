// The one long-lived controller: created with the first scene that carries it, kept through
// every later load, owning the settings flags, the progress record, weapons and coins. Later
// scenes' copies remove themselves when created. Others reach it through Instance().
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "state/CurrencyController.h"
#include "state/GameData.h"
#include "state/SettingController.h"
#include "state/WeaponController.h"

class GameController : public engine::ComponentOf<GameController> {
public:
    void OnCreated() override { Load(); }

    // Builds the four owned objects, then keeps this object across loads if it is the only
    // controller in the loaded scenes, else destroys it.
    void Load();

    // The live controller, or null when the loaded scenes hold none (or no engine runs).
    static GameController* Instance();

    SettingController& GetSettingController() { return settingController; }
    GameData& GetGameData() { return gameData; }
    WeaponController& GetWeaponController() { return weaponController; }
    CurrencyController& GetCurrencyController() { return currencyController; }

private:
    SettingController settingController;
    GameData gameData;
    WeaponController weaponController;
    CurrencyController currencyController;

    // Filled by Instance() only, and found again once the cached controller is destroyed.
    static inline engine::Ref<GameController> instance;
};
