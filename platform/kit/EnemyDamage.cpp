// The order inside ApplyDamage is the contract with the game's hook: the sneak-attack decision
// and the alert come before the hook, the kit's damage rule and its finishing after it, so a
// kill the hook reports comes before the death event.
#include "platform/kit/EnemyDamage.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RigidBody.h"
#include "platform/kit/EnemyAI.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace kit {

void EnemyDamage::ApplyDamage(const EnemyHit& hit) {
    // Keeps death from happening twice: a hit on an enemy already at 0 is neither recorded nor
    // passed to the hook.
    if (IsDead()) return;
    // The finite test is needed because NaN passes a plain comparison with 0 and would then make
    // the hit points NaN.
    if (!std::isfinite(hit.damage) || hit.damage < 0) {
        engine::LogWarning("enemy '" + Object().Name() + "': damage of " +
                           std::to_string(hit.damage) +
                           " ignored; it must be a number of 0 or more");
        return;
    }
    const bool sneakAttack = IsSneakAttack(hit); // before the alert turns the enemy round
    if (EnemyAI* ai = Object().Get<EnemyAI>()) ai->Alert(hit.attackerPosition);

    // The step refers to the caller's hit, so a hook must not keep it after returning.
    HookStep step{hit, sneakAttack};
    if (damageHook) damageHook(*this, step);
    // A sneak hit of 20 takes 60 at the default multiplier. When the hook handled the hit, the
    // death test below reads whatever hit points it left.
    if (!step.handled) hitPoints -= sneakAttack ? hit.damage * sneakAttackMultiplier : hit.damage;

    // Recorded before the death event, so its listeners can already read the last hit.
    lastHit_ = hit;
    ++hitsTaken_;
    if (!IsDead()) return;
    engine::LogInfo("die");
    onDeath.Raise("death event of '" + Object().Name() + "'");
    if (EnemyAI* ai = Object().Get<EnemyAI>()) ai->Falls(hit.attackerPosition);
    // Comes last because it destroys the object that the event and Falls still use.
    Fall(hit);
}

bool EnemyDamage::IsSneakAttack(const EnemyHit& hit) const {
    if (!hit.melee) return false;
    const engine::SceneObject& self = Object();
    engine::Vector3 toAttacker = hit.attackerPosition - self.Position();
    // Height is ignored on both vectors. Facing +z with the attacker at -z gives a cosine of -1,
    // or 180 degrees, which is behind; exactly 90 is not with the default angle.
    toAttacker.y = 0;
    engine::Vector3 facing = self.Forward();
    facing.y = 0;
    if (toAttacker.Length() < 1e-4f || facing.Length() < 1e-4f) return false;
    const float cosine = engine::Vector3::Dot(toAttacker.Normalized(), facing.Normalized());
    const float degrees =
        std::acos(std::clamp(cosine, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
    return degrees > sneakAttackAngle;
}

void EnemyDamage::OnStarted() {
    if (startHook) startHook(*this);
}

void EnemyDamage::RemapRefs(const engine::RefMap& map) {
    map.Remap(deadBody);
    map.Remap(GameManagerScript);
    map.Remap(EnemyHealthBar);
    onDeath.RemapRefs(map);
}

void EnemyDamage::Fall(const EnemyHit& hit) {
    engine::Engine& running = Host();
    engine::SceneObject& self = Object();
    if (const engine::SceneObject* shape = deadBody.Get()) {
        engine::SceneObject& body = running.Copy(*shape, self.Position(), self.Rotation());
        body_ = body;
        // The soldier himself is gone this frame: the body he leaves cries out.
        if (auto* voice = body.Get<engine::AudioSource>(); voice && deathSound)
            voice->PlayOneShot(deathSound);
        if (auto* rigid = body.Get<engine::RigidBody>(); rigid && rigid->mass > 0)
            rigid->velocity += hit.attackDirection.Normalized() * (hit.bodyForce / rigid->mass);
    }
    running.Destroy(self);
}

} // namespace kit
