// A hit from the player on one enemy, through the kit's own damage path, as the script driver
// and the soak bot deal it: from where the player stands, or from behind the enemy; a shot or a
// melee strike. Knows the kit only.
#pragma once

namespace engine {
class Engine;
}
namespace kit {
class EnemyDamage;
}

struct PlayerShot {
    float damage = 0;
    bool melee = false;
    bool behind = false; // the attacker stands at the enemy's back (a sneak attack with melee)
};

void HitFromPlayer(engine::Engine& world, kit::EnemyDamage& enemy, const PlayerShot& shot);
// A hit of one more than the enemy's hit points.
void KillingShot(engine::Engine& world, kit::EnemyDamage& enemy);
