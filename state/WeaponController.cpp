// Ownership flags go straight to the store; the chosen weapon goes through the live game
// controller, so every WeaponController sees the same choice.
#include "state/WeaponController.h"

#include "platform/engine/Log.h"
#include "state/DatabaseManager.h"
#include "state/GameController.h"
#include "state/StoredReads.h"

#include <string>

namespace {

std::string OwnershipKey(int id) {
    return "Weapon" + std::to_string(id);
}

GameData* LiveGameData() {
    GameController* controller = GameController::Instance();
    if (controller == nullptr) {
        engine::LogError("WeaponController: no GameController in the loaded scenes");
        return nullptr;
    }
    return &controller->GetGameData();
}

} // namespace

bool WeaponController::IsWeapon_Unlocked(int id) {
    return StoredBoolOrDefault(OwnershipKey(id), false);
}

void WeaponController::SetWeapon_Unlocked(int id) {
    DatabaseManager::SetBool(OwnershipKey(id), true);
}

int WeaponController::GetCurrentWeapon_ID() {
    GameData* data = LiveGameData();
    return data ? data->SelectedWeaponId() : 0;
}

void WeaponController::SetWeapon_CurrentID(int id) {
    if (GameData* data = LiveGameData()) data->SetSelectedWeaponId(id);
}
