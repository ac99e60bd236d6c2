// The kit's ready-made weapon set: slot 0 a knife (melee, no magazine), slots 1 to 4 the four
// game weapons, the shop's ids 0 to 3 (submachine gun, shotgun of several pellets, assault
// rifle, sniper rifle). Numbers only, plus a helper that hangs the set under an inventory.
// Depends on the kit's weapon and inventory only.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/kit/WeaponInventory.h"
#include "platform/kit/WeaponStats.h"

namespace kit {

class StandardArsenal {
public:
    static constexpr int kSlotCount = 5;

    // The numbers of `slot` 0..4; any other slot gives the knife's.
    static WeaponStats ForSlot(int slot);
    // Adds one child per slot under `holder`, each with a carried Weapon of the slot's
    // numbers, and lists them in `inventory` in slot order.
    static void Equip(engine::SceneObject& holder, WeaponInventory& inventory);
};

} // namespace kit
