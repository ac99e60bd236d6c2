// The player of the shooter kit: hit points with their display, damage with its hit effects,
// the kit's own death routine, hunger, the pause input and movement against the world's boxes.
// The game plugs in at two hook points (damageHook, pauseHook); the kit knows nothing of the
// game. Depends on the engine (physics, audio, widgets) and the kit's input only.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextLabel.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/PlayerInput.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace kit {

class Player : public engine::ComponentOf<Player> {
public:
    using Hook = std::function<void(Player&)>;

    // ---- health
    float hitPoints = 100; // below 1 the player is dead and takes no more damage
    float maxHitPoints = 100;
    engine::Ref<engine::ImageWidget> healthBar; // fill: hit points / maxHitPoints
    engine::Ref<engine::TextLabel> healthText;  // whole hit points, never below 0

    // ---- hit effects and the kit's own death
    engine::Ref<engine::AudioSource> voice;
    engine::AudioClip hurtSound;
    engine::AudioClip deathSound;
    engine::AudioClip stepSound; // a footfall each stepMetres walked on the ground
    float stepMetres = 1.8f;
    // At a hit it shows at hurtFlashOpacity and clears over hurtFlashSeconds: a tint, so the
    // fight stays in sight.
    engine::Ref<engine::ImageWidget> hurtFlash;
    float hurtFlashSeconds = 0.5f;
    float hurtFlashOpacity = 0.35f;
    engine::Ref<engine::ImageWidget> screenFade; // clear to opaque over deathFadeSeconds
    float deathFadeSeconds = 2.0f;

    // ---- protection: a player brought back takes no damage for this long (game time), so
    // he is not downed again at once where he fell among the enemies
    float reviveProtectionSeconds = 2.0f;

    // ---- movement; the object's position is the middle of the feet
    float walkSpeed = 5.0f;                     // metres per second
    float jumpSpeed = 5.0f;                     // upward speed at take-off
    engine::Vector3 bodySize{0.6f, 1.8f, 0.6f}; // the box moved against the world

    // ---- pause
    bool paused = false;            // the kit's paused flag: movement, look and fire stop
    bool pausingHidesCursor = true; // the pause input works only while this is on

    // ---- hunger: grows over game time; once full, it eats the hit points
    bool hungerEnabled = false;
    float hunger = 0;
    float maxHunger = 100;
    float hungerPerSecond = 0.5f;
    float starvingDamagePerSecond = 2.0f;

    engine::Ref<PlayerInput> input; // empty: the input on this object

    // Runs inside Damage on every hit it takes, after the hit points went down and the hit
    // effects played; when set, it alone decides what a lethal hit does.
    Hook damageHook;
    // Runs instead of the kit's own pause toggle when the pause input is pressed (while
    // pausingHidesCursor is on), in this player's per-frame update, even at time scale 0.
    Hook pauseHook;

    // A testing aid for game scripts: while set, every hit is ignored. Nothing a player can
    // reach sets it.
    bool shielded = false;

    // Ignored while hit points are below 1, while protected, shielded or paused, and for an amount
    // that is negative or not a number (logged). Otherwise: subtract, refresh the display, hit
    // effects, then damageHook if set, else the kit's own death routine when the hit points are now
    // below 1.
    void Damage(float amount, engine::SceneObject* attacker = nullptr, bool melee = false);
    // Shows the hit points as they are now; a player alive again loses the death fade.
    void SetHealth();
    // Death sound, movement stop and screen fade; runs once until the player is alive again.
    void DeathRoutine();
    // Takes `amount` off the hunger.
    void Eat(float amount);
    // Damage by scene content or a message: no attacker, not a melee blow.
    void DamageBy(float amount) { Damage(amount); }
    // Damage is ignored from now for reviveProtectionSeconds of game time.
    void Protect();
    bool IsProtected() const;

    bool IsDead() const { return hitPoints < 1; }
    // False while paused with pausingHidesCursor on: the front end hides the crosshair.
    bool CursorShown() const { return !(paused && pausingHidesCursor); }
    bool IsGrounded() const { return grounded_; }
    engine::Vector3 Velocity() const { return velocity_; }
    // The middle of the body box, where enemies aim.
    engine::Vector3 BodyCenter() const;
    engine::SceneObject* LastAttacker() const { return lastAttacker_.Get(); }
    bool LastHitWasMelee() const { return lastHitMelee_; }
    bool DeathRoutineStarted() const { return dying_; }
    // The game time of the last hit that took hit points (for the front end's red edge); none
    // before the first.
    std::optional<std::int64_t> LastHurtNanos() const { return lastHurtNanos_; }

    // The display shows the hit points from the first frame, before any hit.
    void OnStarted() override { SetHealth(); }
    void OnFrame() override;
    void OnDisabled() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    PlayerInput* Input() const;
    void ReadPause();
    void PlayHitEffects();
    void FadeHurtFlash(float dt);
    void Starve(float dt);
    void Move(float dt);
    void Step(float metres); // walked this far on the ground this frame
    engine::Routine Dying();

    engine::Ref<engine::SceneObject> lastAttacker_;
    bool lastHitMelee_ = false;
    float flashLeft_ = 0;        // seconds of hurt flash left
    float sinceStep_ = 0;        // metres walked since the last footfall
    float scaleBeforePause_ = 1; // the kit's own pause restores it
    float verticalSpeed_ = 0;
    engine::Vector3 velocity_;
    bool grounded_ = false;
    bool dying_ = false;
    engine::RoutineId dyingRoutine_;
    std::optional<std::int64_t> lastHurtNanos_;
    std::optional<std::int64_t> protectedUntilNanos_;
};

} // namespace kit
