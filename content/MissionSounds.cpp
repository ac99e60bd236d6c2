// Soldiers sound quieter than the player's own hands: they are some way off.
#include "content/MissionSounds.h"

#include "audio/EffectsVolume.h"
#include "platform/engine/AudioSource.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"

namespace content {

namespace {
constexpr float kSoldierShare = 0.45f;
}

// Safe to repeat on one object: each component is looked up before it is added, so a second call
// adds nothing and only writes `share` again, the latest value winning. When several soldiers
// share one body, every call after the first just sets 0.45 once more.
void EffectsSource(engine::SceneObject& object, float share) {
    if (!object.Get<engine::AudioSource>()) object.Add<engine::AudioSource>();
    auto* volume = object.Get<EffectsVolume>(); // a body template is shared by many soldiers
    (volume ? *volume : object.Add<EffectsVolume>()).share = share;
}

void PlayerSounds(kit::Player& player) {
    engine::SceneObject& object = player.Object();
    EffectsSource(object);
    // Dereferenced without a check, which holds because EffectsSource has just made sure the
    // source exists.
    player.voice = *object.Get<engine::AudioSource>();
    player.hurtSound = engine::AudioClip("player hurt", 0.25);
    player.deathSound = engine::AudioClip("player death fall", 1.0);
    player.stepSound = engine::AudioClip("footstep", 0.2);
}

void SoldierSounds(engine::SceneObject& soldier, engine::SceneObject& body) {
    EffectsSource(soldier, kSoldierShare);
    // Sounds go only to components already on the soldier, so add EnemyAI and EnemyDamage before
    // calling this; one added later stays without its sound.
    if (auto* ai = soldier.Get<kit::EnemyAI>()) {
        ai->voice = *soldier.Get<engine::AudioSource>();
        ai->shotSound = engine::AudioClip("enemy rifle shot", 0.7);
    }
    EffectsSource(body, kSoldierShare);
    if (auto* damage = soldier.Get<kit::EnemyDamage>())
        damage->deathSound = engine::AudioClip("man death fall", 1.0);
}

} // namespace content
