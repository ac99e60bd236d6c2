// One step a frame on game time: look for the player, then stand and shoot when it is seen
// within shooting range, otherwise walk towards where it was last seen or heard from; an enemy
// that reaches that place without seeing the player goes idle again. Shots come fireInterval
// apart and the first comes one interval after the enemy noticed the player. With a prop near
// enough he fights from behind it instead: walks to its far side, hides crouched, then stands or
// steps out to fire for a while; two peeks in a row without sight of the player send him out.
#include "platform/kit/EnemyAI.h"

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RigidBody.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/GameNanos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace kit {

namespace {

constexpr float kArrived = 0.5f;    // metres from the place it walked to
constexpr float kInPlace = 0.15f;   // metres from a cover or peek spot
constexpr float kClearance = 0.25f; // between his body and the prop he hides behind

// A prop's reach from its centre along a flat unit direction.
float Reach(engine::Vector3 half, engine::Vector3 direction) {
    return half.x * std::abs(direction.x) + half.z * std::abs(direction.z);
}

// A share from 0 to 1 that differs between spots a step apart, the same for one spot every time:
// the spot to the quarter metre, mixed.
float Share(engine::Vector3 spot) {
    const auto quarter = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 4)));
    };
    std::uint32_t h = quarter(spot.x) * 73856093u ^ quarter(spot.z) * 19349663u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}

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
    return Object().Position() +
           engine::Vector3{0, crouched_ ? eyeHeight - CrouchDrop() : eyeHeight, 0};
}

void EnemyAI::OnFrame() {
    const float dt = Host().Time().Delta();
    if (dt <= 0) return;
    Player* player = Target();
    // The player is down or taken out of the world (an offer is up): his view stays his, so no
    // one walks up to where he was.
    if (!player && !Host().FindAll<Player>(true).empty()) {
        Walk(Object().Position(), dt);
        return;
    }
    const bool sees = player && CanSee(*player);
    if (sees) {
        if (state_ == State::Idle) Engage(player->BodyCenter());
        lastKnown_ = player->BodyCenter();
    }
    engine::SceneObject& self = Object();
    if (state_ == State::Idle) {
        Crouch(false);
        Walk(self.Position(), dt);
        return;
    }
    if (player && FightFromCover(*player, sees, dt)) return;
    Crouch(false);
    if (sees && engine::Vector3::Distance(EyePosition(), lastKnown_) <= shootRange) {
        state_ = State::Shoot;
        FaceTowards(lastKnown_);
        Walk(self.Position() + Spacing(player), dt);
        if (Host().Time().GameNanos() >= nextShotNanos_) {
            nextShotNanos_ = Host().Time().GameNanos() + ToGameNanos(fireInterval);
            Shoot(*player);
        }
        return;
    }
    state_ = State::Chase;
    FaceTowards(lastKnown_);
    Walk(lastKnown_ + Spacing(sees ? player : nullptr), dt);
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

bool EnemyAI::FightFromCover(Player& player, bool sees, float dt) {
    const std::int64_t now = Host().Time().GameNanos();
    if (!cover_.Get()) {
        if (now < nextCoverLookNanos_ || !ChooseCover()) return false;
        phase_ = CoverPhase::Moving;
        phaseEndsNanos_ = now + ToGameNanos(2 * coverSearchRadius / moveSpeed + 1);
        blindPeeks_ = 0;
    }
    // The player moves: the spot moves round the prop with him, or the prop is no use.
    const std::optional<engine::Vector3> spot = SpotBehind(*cover_.Get());
    if (!spot) {
        LeaveCover(1);
        return false;
    }
    coverSpot_ = *spot;
    FaceTowards(lastKnown_);
    engine::SceneObject& self = Object();
    const bool inPlace = Flat(coverSpot_ - self.Position()).Length() < kInPlace;
    switch (phase_) {
    case CoverPhase::Moving:
        state_ = State::TakeCover;
        Crouch(false);
        Walk(coverSpot_, dt);
        if (Flat(coverSpot_ - self.Position()).Length() < kInPlace) {
            phase_ = CoverPhase::Hidden;
            phaseEndsNanos_ =
                now + ToGameNanos(hideSeconds * (1 + hideStagger * Share(coverSpot_)));
        } else if (now >= phaseEndsNanos_) {
            LeaveCover(3); // blocked on the way
            return false;
        }
        return true;
    case CoverPhase::Hidden:
        state_ = State::Hide;
        Crouch(true);
        Walk(coverSpot_, dt);
        if (now >= phaseEndsNanos_ && inPlace) {
            phase_ = CoverPhase::Peeking;
            phaseEndsNanos_ = now + ToGameNanos(peekSeconds);
            nextShotNanos_ = std::max(nextShotNanos_, now + ToGameNanos(aimSeconds));
            sawWhilePeeking_ = false;
        }
        return true;
    case CoverPhase::Peeking:
        Crouch(false);
        Walk(PeekSpot(), dt);
        if (sees) {
            sawWhilePeeking_ = true;
            state_ = State::Shoot;
            if (now >= nextShotNanos_) {
                nextShotNanos_ = now + ToGameNanos(fireInterval);
                Shoot(player);
            }
        } else {
            state_ = State::TakeCover;
        }
        if (now >= phaseEndsNanos_) {
            blindPeeks_ = sawWhilePeeking_ ? 0 : blindPeeks_ + 1;
            if (blindPeeks_ >= 2) {
                LeaveCover(4); // he is not there any more: go and look
                return false;
            }
            phase_ = CoverPhase::Hidden;
            phaseEndsNanos_ = now + ToGameNanos(hideSeconds);
        }
        return true;
    }
    return false;
}

bool EnemyAI::ChooseCover() {
    engine::SceneObject& self = Object();
    const engine::Vector3 here = self.Position();
    const float r = coverSearchRadius;
    const float nearest = Flat(lastKnown_ - here).Length();
    const std::vector<EnemyAI*> others = Host().FindAll<EnemyAI>();
    engine::BoxCollider* best = nullptr;
    float bestWalk = 0;
    engine::Vector3 bestSpot;
    for (engine::BoxCollider* prop :
         Host().Physics().OverlapBox(here + engine::Vector3{0, 1, 0}, {r, 1, r}, &self)) {
        engine::SceneObject& o = prop->Object();
        if (o.Get<engine::RigidBody>() || FindInParents<EnemyAI>(o) || FindInParents<Player>(o))
            continue;
        engine::Vector3 min, max;
        prop->WorldBounds(min, max);
        if (max.y - min.y < coverMinHeight || min.y > here.y + 0.3f ||
            std::max(max.x - min.x, max.z - min.z) > coverMaxWidth)
            continue;
        // Between him and the player, or beside him: never back past where he stands.
        const engine::Vector3 centre = (min + max) * 0.5f;
        if (Flat(lastKnown_ - centre).Length() > nearest + 1) continue;
        const std::optional<engine::Vector3> spot = SpotBehind(*prop);
        if (!spot) continue;
        const float walk = Flat(*spot - here).Length();
        if (walk > r) continue;
        const bool taken = std::any_of(others.begin(), others.end(), [&](const EnemyAI* other) {
            return other != this && other->cover_.Get() == prop;
        });
        if (taken || (best && walk >= bestWalk)) continue;
        best = prop;
        bestWalk = walk;
        bestSpot = *spot;
    }
    if (!best) return false;
    cover_ = best;
    coverSpot_ = bestSpot;
    return true;
}

std::optional<engine::Vector3> EnemyAI::SpotBehind(const engine::BoxCollider& prop) const {
    engine::Vector3 min, max;
    prop.WorldBounds(min, max);
    const engine::Vector3 centre = Flat((min + max) * 0.5f);
    const engine::Vector3 fromPlayer = centre - Flat(lastKnown_);
    const float d = fromPlayer.Length();
    if (d < 1e-3f) return std::nullopt;
    const engine::Vector3 away = fromPlayer / d;
    const float behind = Reach((max - min) * 0.5f, away) + bodySize.x * 0.5f + kClearance;
    engine::Vector3 spot = centre + away * behind;
    spot.y = Object().Position().y;
    const float fromHim = d + behind;
    if (fromHim < keepDistance || fromHim > shootRange) return std::nullopt;
    const engine::Vector3 half = bodySize * 0.5f;
    for (const engine::BoxCollider* in :
         Host().Physics().OverlapBox(spot + engine::Vector3{0, half.y + 0.05f, 0}, half, &Object()))
        if (!FindInParents<EnemyAI>(in->Object())) return std::nullopt; // no room there
    return spot;
}

engine::Vector3 EnemyAI::PeekSpot() const {
    // Over a low prop he just stands up; round a tall one he steps out on the open side.
    const auto clear = [&](engine::Vector3 feet) {
        const engine::Vector3 eye = feet + engine::Vector3{0, eyeHeight, 0};
        const engine::Vector3 line = lastKnown_ - eye;
        const auto hit = Host().Physics().Raycast(eye, line, line.Length(), &Object());
        return !hit || FindInParents<Player>(hit->collider->Object());
    };
    if (clear(coverSpot_)) return coverSpot_;
    engine::Vector3 min, max;
    cover_.Get()->WorldBounds(min, max);
    const engine::Vector3 away = Flat(coverSpot_ - (min + max) * 0.5f);
    const float d = away.Length();
    if (d < 1e-3f) return coverSpot_;
    const engine::Vector3 side{away.z / d, 0, -away.x / d};
    const float out = Reach((max - min) * 0.5f, side) + bodySize.x * 0.5f + 0.4f;
    for (float sign : {1.0f, -1.0f})
        if (clear(coverSpot_ + side * (out * sign))) return coverSpot_ + side * (out * sign);
    return coverSpot_ + side * out;
}

void EnemyAI::LeaveCover(float seconds) {
    cover_ = {};
    Crouch(false);
    nextCoverLookNanos_ = Host().Time().GameNanos() + ToGameNanos(seconds);
}

void EnemyAI::Crouch(bool down) {
    if (crouched_ == down) return;
    crouched_ = down;
    // The body box lowers with him, so a shot over the prop passes over him.
    if (auto* body = Object().Get<engine::BoxCollider>()) {
        const float height = down ? crouchHeight : bodySize.y;
        body->size.y = height;
        body->center.y = height * 0.5f;
    }
}

void EnemyAI::RemapRefs(const engine::RefMap& map) {
    map.Remap(voice);
    map.Remap(cover_);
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
