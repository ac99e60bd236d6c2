// The player's per-frame order: the pause input first (it is read on wall-clock frames, so it
// works at time scale 0), then, on game time only, the hurt flash, hunger and movement. A
// paused or dead player stands still.
#include "platform/kit/Player.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/kit/GameNanos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <variant>

namespace kit {

namespace {

void SetOpacity(engine::ImageWidget* image, float opacity) {
    if (image) image->color = image->color.WithAlpha(std::clamp(opacity, 0.0f, 1.0f));
}

} // namespace

void Player::Damage(float amount, engine::SceneObject* attacker, bool melee) {
    if (IsDead()) return; // a dead player takes no more hits, so a death is reported once
    // Paused, the world stands still: a shot fired in the frame the pause came in does not
    // land, or the player would die under the pause menu.
    if (IsProtected() || shielded || paused) return;
    if (!std::isfinite(amount) || amount < 0) {
        engine::LogWarning("player '" + Object().Name() + "': damage of " + std::to_string(amount) +
                           " ignored; it must be a number of 0 or more");
        return;
    }
    hitPoints -= amount;
    if (amount > 0) lastHurtNanos_ = Host().Time().GameNanos();
    lastAttacker_ = attacker;
    lastHitMelee_ = melee;
    SetHealth();
    PlayHitEffects();
    if (damageHook) {
        damageHook(*this);
        return;
    }
    if (IsDead()) DeathRoutine();
}

void Player::SetHealth() {
    if (engine::ImageWidget* bar = healthBar.Get())
        bar->SetFillAmount(maxHitPoints > 0 ? hitPoints / maxHitPoints : 0.0f);
    if (engine::TextLabel* text = healthText.Get())
        text->text = std::to_string(
            static_cast<long>(std::min(std::max(0.0f, std::floor(hitPoints)), 1e9f)));
    if (!IsDead()) {
        if (dying_) StopRoutine(dyingRoutine_);
        dying_ = false;
        SetOpacity(screenFade.Get(), 0.0f);
    }
}

void Player::DeathRoutine() {
    if (dying_) return;
    dying_ = true;
    velocity_ = {};
    verticalSpeed_ = 0;
    dyingRoutine_ = StartRoutine(Dying());
}

void Player::Eat(float amount) {
    hunger = std::max(0.0f, hunger - amount);
}

void Player::Protect() {
    const double seconds = std::isfinite(reviveProtectionSeconds)
                               ? std::clamp(double{reviveProtectionSeconds}, 0.0, 3600.0)
                               : 0.0;
    protectedUntilNanos_ = Host().Time().GameNanos() + static_cast<std::int64_t>(seconds * 1e9);
}

bool Player::IsProtected() const {
    return protectedUntilNanos_ && Host().Time().GameNanos() < *protectedUntilNanos_;
}

engine::Vector3 Player::BodyCenter() const {
    return Object().Position() + engine::Vector3{0, bodySize.y * 0.5f, 0};
}

void Player::OnFrame() {
    ReadPause();
    const float dt = Host().Time().Delta();
    if (dt <= 0) return;
    FadeHurtFlash(dt);
    if (paused || IsDead()) return;
    Starve(dt);
    if (IsDead()) return;
    Move(dt);
}

void Player::OnDisabled() {
    dying_ = false; // hiding ends the routine; a later death runs it afresh
    // The flash fades in this player's frames, which stop while he is hidden: cleared now, it
    // does not tint the offer and the result.
    flashLeft_ = 0;
    SetOpacity(hurtFlash.Get(), 0.0f);
}

const engine::OperationTable Player::kOperations{{
    engine::Operation<&Player::SetHealth>("SetHealth"),
    engine::Operation<&Player::DeathRoutine>("DeathRoutine"),
    engine::Operation<&Player::DamageBy>(
        "Damage", {engine::LogLevel::Warning, "player '{object}': '{name}' needs a number"}),
    engine::Operation<&Player::Eat>(
        "Eat", {engine::LogLevel::Warning, "player '{object}': '{name}' needs a number"}),
}};

void Player::RemapRefs(const engine::RefMap& map) {
    map.Remap(healthBar);
    map.Remap(healthText);
    map.Remap(voice);
    map.Remap(hurtFlash);
    map.Remap(screenFade);
    map.Remap(input);
    map.Remap(lastAttacker_);
}

PlayerInput* Player::Input() const {
    if (PlayerInput* set = input.Get()) return set;
    return Object().Get<PlayerInput>();
}

void Player::ReadPause() {
    PlayerInput* in = Input();
    if (!in || !pausingHidesCursor || !in->Pressed(PlayerInput::Button::Pause)) return;
    if (pauseHook) {
        pauseHook(*this);
        return;
    }
    engine::Clock& clock = Host().Time();
    if (!paused) {
        paused = true;
        scaleBeforePause_ = clock.TimeScale();
        clock.SetTimeScale(0);
    } else {
        paused = false;
        clock.SetTimeScale(scaleBeforePause_);
    }
}

void Player::PlayHitEffects() {
    if (engine::AudioSource* source = voice.Get(); source && hurtSound)
        source->PlayOneShot(hurtSound);
    if (engine::ImageWidget* flash = hurtFlash.Get()) {
        flashLeft_ = hurtFlashSeconds;
        SetOpacity(flash, hurtFlashOpacity);
    }
}

void Player::FadeHurtFlash(float dt) {
    if (flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    SetOpacity(hurtFlash.Get(),
               hurtFlashSeconds > 0 ? hurtFlashOpacity * flashLeft_ / hurtFlashSeconds : 0.0f);
}

void Player::Starve(float dt) {
    if (!hungerEnabled) return;
    hunger = std::min(maxHunger, hunger + hungerPerSecond * dt);
    if (hunger < maxHunger) return;
    hitPoints -= starvingDamagePerSecond * dt;
    SetHealth();
    if (!IsDead()) return;
    // Whoever handles a hunger death answers "Die" on this object; with nobody there the
    // kit's own death runs, so a starved player never goes on playing.
    if (!Object().Send("Die")) DeathRoutine();
}

void Player::Move(float dt) {
    PlayerInput* in = Input();
    float forward = in ? std::clamp(in->moveForward, -1.0f, 1.0f) : 0.0f;
    float right = in ? std::clamp(in->moveRight, -1.0f, 1.0f) : 0.0f;
    if (const float length = std::hypot(forward, right); length > 1) {
        forward /= length;
        right /= length;
    }
    engine::SceneObject& self = Object();
    engine::Vector3 ahead = self.Forward();
    ahead.y = 0;
    engine::Vector3 side = self.Right();
    side.y = 0;
    const engine::Vector3 walk =
        (ahead.Normalized() * forward + side.Normalized() * right) * walkSpeed;

    engine::Physics& physics = Host().Physics();
    if (grounded_ && in && in->Pressed(PlayerInput::Button::Jump)) verticalSpeed_ = jumpSpeed;
    verticalSpeed_ += physics.gravity.y * dt;

    const engine::Vector3 half = bodySize * 0.5f;
    const engine::Vector3 centre = BodyCenter();
    const engine::Vector3 wanted{walk.x * dt, verticalSpeed_ * dt, walk.z * dt};
    bool grounded = false;
    const engine::Vector3 moved = physics.MoveBox(centre, half, wanted, grounded, &self);
    if (grounded || (wanted.y > 0 && moved.y < centre.y + wanted.y)) verticalSpeed_ = 0;
    grounded_ = grounded;
    self.SetPosition(moved - engine::Vector3{0, half.y, 0});
    if (grounded) Step(std::hypot(moved.x - centre.x, moved.z - centre.z));
    velocity_ = (moved - centre) / dt;
}

void Player::Step(float metres) {
    sinceStep_ += metres;
    if (sinceStep_ < stepMetres) return;
    sinceStep_ -= stepMetres;
    if (engine::AudioSource* source = voice.Get(); source && stepSound)
        source->PlayOneShot(stepSound);
}

engine::Routine Player::Dying() {
    if (engine::AudioSource* source = voice.Get(); source && deathSound)
        source->PlayOneShot(deathSound);
    // Whole nanoseconds, so the fade is complete exactly deathFadeSeconds later.
    const std::int64_t length = ToGameNanos(deathFadeSeconds);
    std::int64_t elapsed = 0;
    SetOpacity(screenFade.Get(), 0.0f);
    while (elapsed < length) {
        co_await engine::NextFrame{};
        elapsed += Host().Time().DeltaNanos();
        SetOpacity(screenFade.Get(),
                   static_cast<float>(static_cast<double>(elapsed) / static_cast<double>(length)));
    }
    SetOpacity(screenFade.Get(), 1.0f);
}

} // namespace kit
