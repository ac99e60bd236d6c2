// A simple enemy of the shooter kit: stands idle until it sees the player (within range and
// field of view, the line not blocked by a solid box) or is hit, then chases the player on the
// ground, blocked by boxes, and shoots with a hit chance and a rate set per template. Runs on
// game time. Depends on the engine (physics, random, audio) and the kit's player only.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/Player.h"

#include <cstdint>

namespace kit {

class EnemyAI : public engine::ComponentOf<EnemyAI> {
public:
    enum class State { Idle, Chase, Shoot };

    float sightRange = 30.0f;          // metres
    float fieldOfViewDegrees = 120.0f; // whole angle, centred on where the enemy faces
    float eyeHeight = 1.6f;            // above the object's position (its feet)
    float moveSpeed = 3.0f;            // metres per second
    float shootRange = 15.0f;          // shoots from here on, standing
    float fireInterval = 1.0f;         // seconds of game time between shots, also before the first
    float hitChance = 0.5f;            // 0..1, drawn from the engine's random source per shot
    float damage = 10.0f;              // per shot that hits
    engine::Vector3 bodySize{0.6f, 1.8f, 0.6f};
    engine::Ref<engine::AudioSource> voice;
    engine::AudioClip shotSound;

    // Hit or warned: the enemy turns to chase towards `position` even without seeing it.
    void Alert(engine::Vector3 position);

    State CurrentState() const { return state_; }
    bool IsAlerted() const { return state_ != State::Idle; }
    int ShotsFired() const { return shots_; }
    int ShotsHit() const { return hits_; }
    // A clear line from the eyes to the player's body, in range; the field of view counts only
    // for an enemy still idle.
    bool CanSee(const Player& player) const;
    engine::Vector3 EyePosition() const;

    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    Player* Target() const;
    void Engage(engine::Vector3 position);
    void FaceTowards(engine::Vector3 position);
    void Shoot(Player& player);
    void Walk(engine::Vector3 towards, float dt);

    State state_ = State::Idle;
    engine::Vector3 lastKnown_; // where the player was last seen or the alert came from
    std::int64_t nextShotNanos_ = 0;
    float verticalSpeed_ = 0;
    int shots_ = 0;
    int hits_ = 0;
};

} // namespace kit
