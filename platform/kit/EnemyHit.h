// One hit on an enemy as the kit's damage operation takes it: the damage, where it came from,
// who dealt it, what kind of hit it was, the body part struck and the push for a killed body.
// A plain value made by weapons or game code for EnemyDamage::ApplyDamage; engine types only.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace kit {

struct EnemyHit {
    float damage = 0;
    engine::Vector3 attackDirection;  // from the attacker towards the enemy
    engine::Vector3 attackerPosition; // world position of the attacker
    engine::Ref<engine::SceneObject> attacker;
    bool fromPlayer = false;
    bool explosion = false;
    int hitBodyPart = 0; // 0 the body; the scene numbers any others
    float bodyForce = 0; // newton-seconds given to the replacement body along attackDirection
    bool melee = false;  // a strike: together with an attacker behind, a sneak attack
};

} // namespace kit
