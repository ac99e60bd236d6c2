// Only pitches are posed (about each joint's x axis), so a pose is the same whatever way the
// soldier faces; his turn stays on his own object.
#include "platform/kit/SoldierPose.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Quaternion.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

// Replaces the limb's whole local rotation instead of adding to it, so calling it each frame
// builds up no error. A ref with no object behind it is skipped, so a soldier may lack limbs.
void Pitch(const engine::Ref<engine::SceneObject>& part, float degrees) {
    if (engine::SceneObject* o = part.Get())
        o->SetLocalRotation(engine::Quaternion::Euler(degrees, 0, 0));
}

// 1 at the moment, falling to 0 over `length`.
float Fade(float since, float length) {
    // With a length of 0.12, 0.03 seconds after the moment gives 0.75. A length of zero or less
    // gives 0, which also keeps the division off zero.
    return length > 0 ? std::clamp(1.0f - since / length, 0.0f, 1.0f) : 0.0f;
}

engine::Vector3 LocalAt(const engine::Ref<engine::SceneObject>& part) {
    const engine::SceneObject* o = part.Get();
    return o ? o->LocalPosition() : engine::Vector3{};
}

// Works from the standing position, not the current one, so repeated calls don't sink the part
// further.
void Lower(const engine::Ref<engine::SceneObject>& part, engine::Vector3 standing, float drop) {
    if (engine::SceneObject* o = part.Get())
        o->SetLocalPosition(standing - engine::Vector3{0, drop, 0});
}

} // namespace

void SoldierPose::OnStarted() {
    lastPosition_ = Object().Position();
    torsoAt_ = LocalAt(torso);
    leftLegAt_ = LocalAt(leftLeg);
    rightLegAt_ = LocalAt(rightLeg);
}

void SoldierPose::OnFrame() {
    const float dt = Host().Time().Delta();
    // With no game time passed the pose holds, and lastPosition_ stays put, so a move made
    // meanwhile counts in the next posed frame.
    if (dt <= 0) return;
    const engine::Vector3 at = Object().Position();
    const float step = std::hypot(at.x - lastPosition_.x, at.z - lastPosition_.z);
    lastPosition_ = at;
    const bool walking = step > 0.2f * dt; // faster than a shuffle
    walked_ += step;

    const EnemyAI* ai = Object().Get<EnemyAI>();
    const EnemyDamage* damage = Object().Get<EnemyDamage>();
    // Counters are compared with those of the last posed frame, so several shots within one frame
    // make a single kick.
    if (ai && ai->ShotsFired() > shotsSeen_) sinceShot_ = 0;
    if (damage && damage->HitsTaken() > hitsSeen_) sinceHit_ = 0;
    shotsSeen_ = ai ? ai->ShotsFired() : 0;
    hitsSeen_ = damage ? damage->HitsTaken() : 0;
    sinceShot_ += dt;
    sinceHit_ += dt;

    // The phase follows distance, not time, so the legs keep pace with his speed: at 0.7 strides
    // per metre a full swing takes about 1.43 metres.
    const float phase = walked_ * stridesPerMetre * 2 * std::numbers::pi_v<float>;
    const float target = walking ? strideDegrees * std::sin(phase) : 0.0f;
    // The cap at 1 keeps a long frame from overshooting: at 0.1 seconds the factor would be 1.2,
    // so the leg lands right on its target.
    legSwing_ += (target - legSwing_) * std::min(1.0f, dt * 12); // eases into and out of a stride
    const bool aiming = ai && ai->IsAlerted();
    const float arms = aiming ? aimDegrees : -legSwing_ * 0.5f; // hanging arms swing with the legs
    armPitch_ += (arms - armPitch_) * std::min(1.0f, dt * 10);
    lean_ = flinchDegrees * Fade(sinceHit_, flinchSeconds);
    squat_ += ((ai && ai->IsCrouched() ? 1.0f : 0.0f) - squat_) * std::min(1.0f, dt * 12);

    const float drop = ai ? ai->CrouchDrop() * squat_ : 0.0f;
    Lower(torso, torsoAt_, drop);
    Lower(leftLeg, leftLegAt_, drop);
    Lower(rightLeg, rightLegAt_, drop);
    Pitch(leftLeg, legSwing_ + squatDegrees * squat_);
    Pitch(rightLeg, -legSwing_ + squatDegrees * squat_);
    Pitch(torso, lean_);
    const float kick = 10 * Fade(sinceShot_, kickSeconds);
    Pitch(leftArm, armPitch_ - kick);
    // Aiming, both arms share pitch and kick; otherwise the right arm mirrors the left, so they
    // swing against each other.
    Pitch(rightArm, aiming ? armPitch_ - kick : -armPitch_);
}

void SoldierPose::RemapRefs(const engine::RefMap& map) {
    map.Remap(torso);
    map.Remap(leftArm);
    map.Remap(rightArm);
    map.Remap(leftLeg);
    map.Remap(rightLeg);
    map.Remap(weapon);
}

} // namespace kit
