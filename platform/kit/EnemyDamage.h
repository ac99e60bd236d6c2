// An enemy's health in the shooter kit: hit points, the damage operation with its alerting and
// its multiplied sneak attack (a melee hit from behind), the scene-wired death event and the
// replacement body left where the enemy fell. The game plugs in through startHook, damageHook
// and two fields it owns (GameManagerScript, EnemyHealthBar), so the kit knows no game type.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/EnemyHit.h"
#include "platform/kit/SceneEvent.h"

#include <functional>
#include <optional>

namespace kit {

class EnemyDamage : public engine::ComponentOf<EnemyDamage> {
public:
    // What damageHook sees of one hit. Setting `handled` tells the kit that the hook dealt
    // with the hit points itself, so the kit's own damage rule is skipped for this hit.
    struct HookStep {
        const EnemyHit& hit;
        bool sneakAttack; // the kit's decision for this hit, made before alerting
        bool handled = false;
    };
    using StartHook = std::function<void(EnemyDamage&)>;
    using DamageHook = std::function<void(EnemyDamage&, HookStep&)>;

    float hitPoints = 100; // dead at 0 or less
    float sneakAttackMultiplier = 3.0f;
    // Behind: the attacker stands more than this many degrees away from where the enemy faces.
    float sneakAttackAngle = 90.0f;
    engine::Ref<engine::SceneObject> deadBody; // template copied where the enemy falls
    engine::AudioClip deathSound;              // played by the body's audio source as it falls
    SceneEvent onDeath;

    // Owned by the game, carried for it: the kit only copies them with the enemy.
    engine::Ref<engine::Component> GameManagerScript;
    engine::Ref<engine::ImageWidget> EnemyHealthBar;

    // Runs once, when this component is first started.
    StartHook startHook;
    // Runs inside ApplyDamage after the kit alerted the enemy and before the kit's own damage
    // rule and its finishing (see ApplyDamage).
    DamageHook damageHook;

    // In this order: (1) return while hit points are 0 or less; a damage that is negative or
    // not a number is logged and dropped; (2) decide the sneak attack; (3) alert the enemy's
    // EnemyAI towards the attacker; (4) damageHook; (5) unless handled, the kit's rule: hit
    // points minus the damage, times sneakAttackMultiplier for a sneak attack; (6) record the
    // hit; if hit points are now 0 or less: log "die", raise onDeath, leave the replacement
    // body (pushed along the attack by bodyForce) and destroy the enemy's object.
    void ApplyDamage(const EnemyHit& hit);
    // A melee hit whose attacker stands behind the enemy.
    bool IsSneakAttack(const EnemyHit& hit) const;

    bool IsDead() const { return hitPoints <= 0; }
    const std::optional<EnemyHit>& LastHit() const { return lastHit_; }
    int HitsTaken() const { return hitsTaken_; }
    // The replacement body left at death; null before it, or when there is no template.
    engine::SceneObject* Body() const { return body_.Get(); }

    void OnStarted() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    void Fall(const EnemyHit& hit);

    std::optional<EnemyHit> lastHit_;
    int hitsTaken_ = 0;
    engine::Ref<engine::SceneObject> body_;
};

} // namespace kit
