// A simple enemy of the shooter kit: stands idle until it sees the player (within range and
// field of view, the line not blocked by a solid box) or is hit, then chases the player on the
// ground, blocked by boxes, and shoots with a hit chance and a rate set per template. In range
// he takes cover behind a prop between him and the player, crouches there, and peeks out to
// fire. Runs on game time. Depends on the engine (physics, random, audio) and the kit's player.
#pragma once

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"
#include "platform/kit/Player.h"

namespace engine {
class Engine;
}

#include <cstdint>
#include <optional>

namespace kit {

class EnemyAI : public engine::ComponentOf<EnemyAI> {
public:
    enum class State { Idle, Chase, Shoot, TakeCover, Hide };

    float sightRange = 30.0f;          // metres
    float fieldOfViewDegrees = 120.0f; // whole angle, centred on where the enemy faces
    float eyeHeight = 1.6f;            // above the object's position (its feet)
    float moveSpeed = 3.0f;            // metres per second
    float shootRange = 15.0f;          // shoots from here on, standing
    float fireInterval = 1.0f;         // seconds of game time between shots, also before the first
    float hitChance = 0.5f;            // 0..1, drawn from the engine's random source per shot
    float damage = 10.0f;              // per shot that hits
    engine::Vector3 bodySize{0.6f, 1.8f, 0.6f};
    float alertRadius = 15.0f;   // an enemy alerted warns those this near him
    float hearingRadius = 10.0f; // a shot landing this near is heard
    float keepDistance = 6.0f;   // backs away from a player nearer than this
    float personalSpace = 1.5f;  // steps aside from another enemy nearer than this
    // Cover: a prop standing on his ground, at least coverMinHeight tall and at most
    // coverMaxWidth across (walls and floors are not props), whose far side is within
    // coverSearchRadius of him and within shooting range of the player.
    float coverSearchRadius = 12.0f;
    float coverMinHeight = 1.0f;
    float coverMaxWidth = 8.0f;
    float crouchHeight = 1.2f; // his body's height while hiding
    float hideSeconds = 1.6f;  // crouched behind the prop between peeks
    // Up to this share of hideSeconds more on the first hide at a prop, by where he crouches,
    // so enemies who took cover together do not peek out together.
    float hideStagger = 0.6f;
    float peekSeconds = 1.4f; // out of cover, firing
    float aimSeconds = 0.3f;  // from showing himself to his first shot of a peek
    engine::Ref<engine::AudioSource> voice;
    engine::AudioClip shotSound;

    // Hit or heard: the enemy turns to chase towards `position` even without seeing it, and
    // an enemy that was idle warns those within alertRadius, who turn the same way.
    void Alert(engine::Vector3 position);
    // A shot from `from` struck at `impact`: every enemy within his hearingRadius of it is
    // alerted towards the shooter.
    static void ShotLanded(engine::Engine& world, engine::Vector3 impact, engine::Vector3 from);

    State CurrentState() const { return state_; }
    bool IsAlerted() const { return state_ != State::Idle; }
    int ShotsFired() const { return shots_; }
    int ShotsHit() const { return hits_; }
    // A clear line from the eyes to the player's body, in range; the field of view counts only
    // for an enemy still idle.
    bool CanSee(const Player& player) const;
    engine::Vector3 EyePosition() const;
    // The prop he hides behind or walks to, if any, and the place on its far side.
    const engine::BoxCollider* Cover() const { return cover_.Get(); }
    engine::Vector3 CoverSpot() const { return coverSpot_; }
    bool IsCrouched() const { return crouched_; }
    // How much lower his body and eyes are while crouched.
    float CrouchDrop() const { return bodySize.y - crouchHeight; }

    // He falls, shot from `from`: those around him with a clear line to him see it and are
    // alerted towards the shooter. The kit's enemy damage calls it at the killing hit.
    void Falls(engine::Vector3 from);

    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    Player* Target() const;
    void Engage(engine::Vector3 position);
    void FaceTowards(engine::Vector3 position);
    void Shoot(Player& player);
    void Walk(engine::Vector3 towards, float dt);
    // Away from a player too near, and aside from enemies too near.
    engine::Vector3 Spacing(const Player* player) const;
    // Runs the frame while he has or finds cover; false leaves the frame to the open fight.
    bool FightFromCover(Player& player, bool sees, float dt);
    bool ChooseCover();
    // The place behind `prop` as seen from where the player was last seen, if it is one he
    // may use: free, within shooting range of the player and not too near him.
    std::optional<engine::Vector3> SpotBehind(const engine::BoxCollider& prop) const;
    engine::Vector3 PeekSpot() const;
    void LeaveCover(float seconds);
    void Crouch(bool down);

    State state_ = State::Idle;
    engine::Vector3 lastKnown_; // where the player was last seen or the alert came from
    std::int64_t nextShotNanos_ = 0;
    float verticalSpeed_ = 0;
    int shots_ = 0;
    int hits_ = 0;

    enum class CoverPhase { Moving, Hidden, Peeking };
    engine::Ref<engine::BoxCollider> cover_;
    engine::Vector3 coverSpot_;
    CoverPhase phase_ = CoverPhase::Moving;
    std::int64_t phaseEndsNanos_ = 0;
    std::int64_t nextCoverLookNanos_ = 0;
    bool sawWhilePeeking_ = false;
    int blindPeeks_ = 0; // peeks in a row that did not find the player
    bool crouched_ = false;
};

} // namespace kit
