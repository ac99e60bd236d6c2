// Where the game plugs into the shooter kit: the player's death and pause input, the enemy's
// manager lookup and damage (health bar and kill report), the inventory's first weapon. Scene
// content calls Install on each kit component it builds; copies of a template keep the hooks.
// Knows the kit, the mission manager, the long-lived objects and the gameplay view controller.
#pragma once

#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/kit/WeaponInventory.h"

class KitHooks {
public:
    // The player-death hook and the pause input hook.
    static void Install(kit::Player& player);
    // The manager lookup at start and the damage hook.
    static void Install(kit::EnemyDamage& enemy);
    // The first weapon from the store; set before the inventory is created (in scene content).
    static void Install(kit::WeaponInventory& inventory);

    // A hit left the player below 1 hit point: the mission is failed and the revive offer opens.
    static void PlayerDamaged(kit::Player& player);
    // The pause input: pauses and freezes time, or resumes with the scale of the last pause.
    static void PauseInput(kit::Player& player, float& rememberedTimeScale);
    static void EnemyStarted(kit::EnemyDamage& enemy);
    static void EnemyDamaged(kit::EnemyDamage& enemy, kit::EnemyDamage::HookStep& step);
    static void InventoryCreated(kit::WeaponInventory& inventory);
};
