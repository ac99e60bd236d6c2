/*
 * Builds the kit's EnemyHit from the player and the enemy's pose, then gives it to the enemy's
 * ApplyDamage.
 */
#include "app/PlayerShot.h"

#include "platform/engine/Engine.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/EnemyHit.h"
#include "platform/kit/Player.h"

namespace {
constexpr float kBehindMetres = 1.5f;
}

void HitFromPlayer(engine::Engine& world, kit::EnemyDamage& enemy, const PlayerShot& shot) {
    kit::EnemyHit hit;
    hit.damage = shot.damage;
    hit.fromPlayer = true;
    hit.melee = shot.melee;
    const engine::Vector3 at = enemy.Object().Position();
    if (kit::Player* player = world.FindFirst<kit::Player>()) {
        hit.attacker = player->Object();
        hit.attackerPosition = player->Object().Position();
    } else {
        // Without a player the hit comes from in front of the enemy, and no attacker is set.
        hit.attackerPosition = at + enemy.Object().Forward() * kBehindMetres;
    }
    // Replaces the position only: the attacker stays the player. The direction then points along
    // the enemy's forward.
    if (shot.behind) hit.attackerPosition = at - enemy.Object().Forward() * kBehindMetres;
    hit.attackDirection = (at - hit.attackerPosition).Normalized();
    enemy.ApplyDamage(hit);
}

void KillingShot(engine::Engine& world, kit::EnemyDamage& enemy) {
    HitFromPlayer(world, enemy, {enemy.hitPoints + 1.0f, false, false});
}
