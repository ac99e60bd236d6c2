// Reading a flag copies the stored value into its field; both flags default to on for a fresh
// installation.
#include "state/SettingController.h"

#include "state/Constants.h"
#include "state/DatabaseManager.h"
#include "state/StoredReads.h"

bool SettingController::IsSfxEnabled() {
    sfx = StoredBoolOrDefault(Constants::kSfx, true);
    return sfx;
}

void SettingController::SetIsSfxEnabled(bool value) {
    sfx = value;
    DatabaseManager::SetBool(Constants::kSfx, value);
}

bool SettingController::IsMusicEnabled() {
    music = StoredBoolOrDefault(Constants::kMusic, true);
    return music;
}

void SettingController::SetIsMusicEnabled(bool value) {
    music = value;
    DatabaseManager::SetBool(Constants::kMusic, value);
}
