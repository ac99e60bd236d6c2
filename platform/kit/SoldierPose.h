// Moves a soldier's limbs from what his enemy behaviour does: legs swing while he walks, arms
// come up to aim once alerted, the weapon kicks at each shot, the body flinches at each hit, and
// he squats down while he hides behind cover.
// The limbs are child objects turned about their own joints (the shoulder, the hip); the
// scene builds them. Runs on game time; depends on the engine and the kit's enemy parts only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Vector3.h"

namespace kit {

class SoldierPose : public engine::ComponentOf<SoldierPose> {
public:
    engine::Ref<engine::SceneObject> torso;                                // turned about the hips
    engine::Ref<engine::SceneObject> leftArm, rightArm, leftLeg, rightLeg; // about their joints
    engine::Ref<engine::SceneObject> weapon;                               // in the arms
    float strideDegrees = 32; // each leg's swing either way while walking
    float stridesPerMetre = 0.7f;
    float aimDegrees = -80;      // arms raised forward
    float kickSeconds = 0.12f;   // the weapon's kick after a shot
    float flinchSeconds = 0.25f; // leaning back after a hit
    float flinchDegrees = -14;
    float squatDegrees = -75; // both thighs forward while crouched

    // Degrees of the left leg's swing now (the right leg mirrors it), the arms' pitch, and
    // the torso's lean, as last posed.
    float LegSwing() const { return legSwing_; }
    float ArmPitch() const { return armPitch_; }
    float Lean() const { return lean_; }
    // 0 standing, 1 fully crouched: hips and torso lowered by his behaviour's crouch drop.
    float Squat() const { return squat_; }

    void OnStarted() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    engine::Vector3 lastPosition_;
    engine::Vector3 torsoAt_, leftLegAt_, rightLegAt_; // joints as built, standing
    float walked_ = 0;                                 // metres, for the stride's phase
    float legSwing_ = 0, armPitch_ = 0, lean_ = 0, squat_ = 0;
    int shotsSeen_ = 0, hitsSeen_ = 0;
    float sinceShot_ = 1e9f, sinceHit_ = 1e9f;
};

} // namespace kit
