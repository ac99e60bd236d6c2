// Choosing a weapon shows its object and hides the rest, so only the chosen weapon's frame and
// reload run. The start picks firstWeapon only if nothing picked a weapon earlier in the same
// frame: a mission that equips its weapon when it starts must not be undone by start order.
#include "platform/kit/WeaponInventory.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/Player.h"

#include <string>
#include <variant>

namespace kit {

bool WeaponInventory::ChangeWeapon(int slot) {
    const std::string where =
        "weapon inventory '" + Object().Name() + "': slot " + std::to_string(slot);
    if (slot < 0 || slot >= SlotCount()) {
        engine::LogWarning(where + " is not one of its " + std::to_string(SlotCount()) + " slots");
        return false;
    }
    Weapon* chosen = WeaponAt(slot);
    if (!chosen) {
        engine::LogWarning(where + " holds no weapon");
        return false;
    }
    if (!chosen->haveWeapon) {
        engine::LogInfo(where + ": weapon not carried");
        return false;
    }
    for (int i = 0; i < SlotCount(); ++i)
        if (engine::SceneObject* o = weapons[static_cast<std::size_t>(i)].Get(); o && i != slot)
            o->SetActive(false);
    chosen->Object().SetActive(true);
    current_ = slot;
    return true;
}

Weapon* WeaponInventory::WeaponAt(int slot) const {
    if (slot < 0 || slot >= SlotCount()) return nullptr;
    const engine::SceneObject* o = weapons[static_cast<std::size_t>(slot)].Get();
    return o ? o->Get<Weapon>() : nullptr;
}

void WeaponInventory::OnCreated() {
    if (createdHook) createdHook(*this);
}

void WeaponInventory::OnStarted() {
    if (current_ == kNone) ChangeWeapon(firstWeapon);
}

void WeaponInventory::OnFrame() {
    if (Host().Time().Delta() <= 0) return;
    const Player* player = FindInParents<Player>(Object());
    if (player && (player->paused || player->IsDead())) return;
    PlayerInput* in = Input();
    if (!in) return;
    if (const int slot = in->SlotPressed(); slot != PlayerInput::kNoSlot && slot != current_)
        ChangeWeapon(slot);
    Weapon* weapon = Current();
    if (!weapon || !weapon->IsActiveAndEnabled()) return;
    if (in->Pressed(PlayerInput::Button::Reload)) weapon->Reload();
    if (in->fireHeld) weapon->Fire();
}

const engine::OperationTable WeaponInventory::kOperations{{
    engine::Operation<&WeaponInventory::ChangeWeapon>(
        "ChangeWeapon", {engine::LogLevel::Warning,
                         "weapon inventory '{object}': 'ChangeWeapon' needs a slot number"}),
}};

void WeaponInventory::RemapRefs(const engine::RefMap& map) {
    map.Remap(weapons);
    map.Remap(input);
}

PlayerInput* WeaponInventory::Input() const {
    if (PlayerInput* set = input.Get()) return set;
    return FindInParents<PlayerInput>(Object());
}

} // namespace kit
