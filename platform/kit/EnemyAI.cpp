// One step a frame on game time: look for the player, then stand and shoot when it is seen
// within shooting range, otherwise walk towards where it was last seen or heard from; an enemy
// that reaches that place without seeing the player goes idle again. Shots come fireInterval
// apart and the first comes one interval after the enemy noticed the player.
#include "platform/kit/EnemyAI.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/GameNanos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr float kArrived = 0.5f; // metres from the place it walked to

// Drops the height, so distances and directions are measured along the ground.
engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0, v.z};
}

} // namespace

// An enemy already alerted only gets a new place to head for; its state and shot timer stay, so
// repeated hits do not delay its fire.
void EnemyAI::Alert(engine::Vector3 position) {
    if (state_ != State::Idle) {
        lastKnown_ = position;
        return;
    }
    Engage(position);
    // One warning, passed once: those warned do not warn on.
    const engine::Vector3 here = Object().Position();
    // Calling Engage rather than Alert keeps the warning from spreading: with enemies at 0, 10 and
    // 20 metres and a radius of 15, the first warns the second but not the third.
    for (EnemyAI* other : Host().FindAll<EnemyAI>())
        if (other != this && other->IsActiveAndEnabled() && other->state_ == State::Idle &&
            engine::Vector3::Distance(other->Object().Position(), here) <= alertRadius)
            other->Engage(position);
}

// Each enemy applies its own hearingRadius. Going through Alert means an idle one that hears the
// shot also warns its neighbours, even those out of earshot.
void EnemyAI::ShotLanded(engine::Engine& world, engine::Vector3 impact, engine::Vector3 from) {
    for (EnemyAI* enemy : world.FindAll<EnemyAI>())
        if (enemy->IsActiveAndEnabled() &&
            engine::Vector3::Distance(enemy->Object().Position(), impact) <= enemy->hearingRadius)
            enemy->Alert(from);
}

// Must run while the fallen enemy's object still exists, since its position and colliders are
// used. The sight line ends one metre above its feet, and the watcher's field of view is not
// considered.
void EnemyAI::Falls(engine::Vector3 from) {
    const EnemyDamage* own = Object().Get<EnemyDamage>();
    const engine::Vector3 fallen = Object().Position() + engine::Vector3{0, 1.0f, 0};
    for (EnemyAI* other : Host().FindAll<EnemyAI>()) {
        if (other == this || !other->IsActiveAndEnabled()) continue;
        const engine::Vector3 eye = other->EyePosition();
        const engine::Vector3 toFallen = fallen - eye;
        const float distance = toFallen.Length();
        if (distance > other->sightRange || distance < 1e-4f) continue;
        const auto hit = Host().Physics().Raycast(eye, toFallen, distance, &other->Object());
        // The line is clear if nothing is hit, or if the box hit belongs to the fallen enemy
        // itself, found through either its EnemyAI or its EnemyDamage.
        if (!hit || FindInParents<EnemyAI>(hit->collider->Object()) == this ||
            (own && FindInParents<EnemyDamage>(hit->collider->Object()) == own))
            other->Alert(from);
    }
}

// Runs the range and angle tests before the raycast, so a player who fails them costs no physics
// query.
bool EnemyAI::CanSee(const Player& player) const {
    const engine::Vector3 eye = EyePosition();
    const engine::Vector3 toPlayer = player.BodyCenter() - eye;
    const float distance = toPlayer.Length();
    if (distance > sightRange) return false;
    // At almost zero distance there is no direction to test or cast along, so the player counts as
    // seen.
    if (distance < 1e-4f) return true;
    if (state_ == State::Idle) {
        // Compares cosines, which shrink as the angle grows: 120 degrees gives a half angle of 60,
        // so a cosine below 0.5 lies outside the view.
        const float cosine = engine::Vector3::Dot(Object().Forward(), toPlayer / distance);
        const float halfAngle = fieldOfViewDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f;
        if (cosine < std::cos(halfAngle)) return false;
    }
    const auto hit = Host().Physics().Raycast(eye, toPlayer, distance, &Object());
    return !hit || FindInParents<Player>(hit->collider->Object()) == &player;
}

engine::Vector3 EnemyAI::EyePosition() const {
    return Object().Position() + engine::Vector3{0, eyeHeight, 0};
}

void EnemyAI::OnFrame() {
    const float dt = Host().Time().Delta();
    if (dt <= 0) return;
    Player* player = Target();
    const bool sees = player && CanSee(*player);
    if (sees) {
        // Engage sets the shot timer, so it runs only on leaving Idle; doing it on every sighting
        // would push the first shot back forever.
        if (state_ == State::Idle) Engage(player->BodyCenter());
        lastKnown_ = player->BodyCenter();
    }
    engine::SceneObject& self = Object();
    if (state_ == State::Idle) {
        // Walking to its own position takes no sideways step but still applies gravity, so an idle
        // enemy can fall and land.
        Walk(self.Position(), dt);
        return;
    }
    // lastKnown_ was refreshed above, so this is the distance from the eyes to the player's body
    // now.
    if (sees && engine::Vector3::Distance(EyePosition(), lastKnown_) <= shootRange) {
        state_ = State::Shoot;
        FaceTowards(lastKnown_);
        Walk(self.Position() + Spacing(player), dt);
        if (Host().Time().GameNanos() >= nextShotNanos_) {
            // Counts from the current frame, not from the time the shot was due, so a long frame
            // does not cause a burst of catch-up shots.
            nextShotNanos_ = Host().Time().GameNanos() + ToGameNanos(fireInterval);
            Shoot(*player);
        }
        return;
    }
    state_ = State::Chase;
    FaceTowards(lastKnown_);
    // An unseen player is left out of the spacing, so the enemy does not react to a position it
    // cannot see.
    Walk(lastKnown_ + Spacing(sees ? player : nullptr), dt);
    // Measured on the ground because lastKnown_ may be the height of the player's body centre.
    if (!sees && Flat(lastKnown_ - self.Position()).Length() < kArrived) state_ = State::Idle;
}

// Sums one push per neighbour, each as long as the missing distance: a player 4 metres away with
// keepDistance 6 adds 2 metres. Exact overlaps are skipped, having no direction. The result is an
// offset to a walking target, so Walk still limits the speed.
engine::Vector3 EnemyAI::Spacing(const Player* player) const {
    const engine::Vector3 here = Object().Position();
    engine::Vector3 away;
    if (player) {
        const engine::Vector3 fromPlayer = Flat(here - player->Object().Position());
        const float d = fromPlayer.Length();
        if (d < keepDistance && d > 1e-4f) away += fromPlayer / d * (keepDistance - d);
    }
    for (const EnemyAI* other : Host().FindAll<EnemyAI>()) {
        if (other == this) continue;
        const engine::Vector3 fromOther = Flat(here - other->Object().Position());
        const float d = fromOther.Length();
        if (d < personalSpace && d > 1e-4f) away += fromOther / d * (personalSpace - d);
    }
    return away;
}

void EnemyAI::RemapRefs(const engine::RefMap& map) {
    map.Remap(voice);
}

// A dead player gives null, which OnFrame treats like a player out of sight.
Player* EnemyAI::Target() const {
    Player* player = Host().FindFirst<Player>();
    return player && !player->IsDead() ? player : nullptr;
}

void EnemyAI::Engage(engine::Vector3 position) {
    state_ = State::Chase;
    lastKnown_ = position;
    nextShotNanos_ = Host().Time().GameNanos() + ToGameNanos(fireInterval);
}

void EnemyAI::FaceTowards(engine::Vector3 position) {
    const engine::Vector3 direction = Flat(position - Object().Position());
    if (direction.Length() < 1e-4f) return;
    // Yaw 0 faces +z, hence x before z: a target along +x gives 90 degrees.
    const float yaw = std::atan2(direction.x, direction.z) * 180.0f / std::numbers::pi_v<float>;
    Object().SetRotation(engine::Quaternion::Euler(0, yaw, 0));
}

// The shot is counted and heard before the draw, so misses count too. With hitChance 0.5, a draw
// of 0.3 hits and 0.5 misses.
void EnemyAI::Shoot(Player& player) {
    ++shots_;
    if (engine::AudioSource* source = voice.Get(); source && shotSound)
        source->PlayOneShot(shotSound);
    if (Host().Rng().Value() >= hitChance) return;
    ++hits_;
    player.Damage(damage, &Object(), false);
}

void EnemyAI::Walk(engine::Vector3 towards, float dt) {
    engine::SceneObject& self = Object();
    const engine::Vector3 flat = Flat(towards - self.Position());
    const float distance = flat.Length();
    // The step is capped at the remaining distance so the enemy does not overshoot and jitter
    // around its target.
    const engine::Vector3 step =
        distance > 1e-4f ? flat / distance * std::min(distance, moveSpeed * dt) : engine::Vector3{};

    engine::Physics& physics = Host().Physics();
    verticalSpeed_ += physics.gravity.y * dt;
    const engine::Vector3 half = bodySize * 0.5f;
    // MoveBox works with the box's centre while the object's position is at its feet, so half the
    // height (0.9 by default) is added here and taken off again at the end.
    const engine::Vector3 centre = self.Position() + engine::Vector3{0, half.y, 0};
    bool grounded = false;
    const engine::Vector3 moved =
        physics.MoveBox(centre, half, {step.x, verticalSpeed_ * dt, step.z}, grounded, &self);
    // Without this reset the fall speed would keep building up while standing, and the next drop
    // would start at that speed.
    if (grounded) verticalSpeed_ = 0;
    self.SetPosition(moved - engine::Vector3{0, half.y, 0});
}

} // namespace kit
