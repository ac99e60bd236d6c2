// The player's weapons: weapon objects ordered by slot (slot 0 first), each with a Weapon, of
// which one is shown and used at a time. Reads the slot keys, reload and fire of the player's
// input on game time. The game sets the first-weapon index through createdHook. Depends on
// the engine and the kit's input, player and weapon only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/Weapon.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kit {

class WeaponInventory : public engine::ComponentOf<WeaponInventory> {
public:
    using Hook = std::function<void(WeaponInventory&)>;
    static constexpr int kNone = -1;

    std::vector<engine::Ref<engine::SceneObject>> weapons; // by slot
    int firstWeapon = 0;            // the slot chosen at start, unless one was chosen before
    engine::Ref<PlayerInput> input; // empty: the input on this object or a parent

    // Runs once, when the inventory is created (before any start), to set firstWeapon.
    Hook createdHook;

    // Shows the weapon object of `slot` and hides the others. Refused (logged, nothing
    // changes) for a slot outside the list, an object gone or without a Weapon, or a weapon
    // not carried (haveWeapon off). True when the slot is now the current one.
    bool ChangeWeapon(int slot);
    int CurrentSlot() const { return current_; }
    Weapon* Current() const { return WeaponAt(current_); }
    // The Weapon of the object in `slot`; null outside the list or when there is none.
    Weapon* WeaponAt(int slot) const;
    int SlotCount() const { return static_cast<int>(weapons.size()); }

    void OnCreated() override;
    void OnStarted() override;
    // On game time only: slot keys, then reload, then fire while held; nothing while the
    // player is paused or dead.
    void OnFrame() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    PlayerInput* Input() const;

    int current_ = kNone;
};

} // namespace kit
