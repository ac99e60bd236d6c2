// The mission's voices: audio sources that follow the sound settings, and the sounds the kit
// plays through them: the player's hurt, fall and footsteps, a soldier's shots and his cry as
// he falls. The weapons' own sounds come with the kit's arsenal, on the hands' source.
#pragma once

#include "platform/engine/SceneObject.h"

namespace kit {
class Player;
}

namespace content {

// The source on `object` (added when missing), kept at `share` of the effects volume; once
// per object however often it is asked.
void EffectsSource(engine::SceneObject& object, float share = 1.0f);
void PlayerSounds(kit::Player& player);
// On a soldier's template with its EnemyAI and EnemyDamage, and the body he leaves.
void SoldierSounds(engine::SceneObject& soldier, engine::SceneObject& body);

} // namespace content
