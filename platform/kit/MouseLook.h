// Smooth mouse look: the look movement of the player's input turns the parent of this object
// (the player's body) about the vertical axis and this object (which carries the camera) up and
// down, easing towards the asked angles. Sits on the parent of the camera; switching the
// component off freezes the view. Depends on the engine and the kit's input and player only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/kit/PlayerInput.h"

namespace kit {

class MouseLook : public engine::ComponentOf<MouseLook> {
public:
    float sensitivity = 0.2f; // degrees per unit of look movement
    float smoothing = 15.0f;  // per second: how fast the view catches up; 0 turns at once
    float minPitch = -80.0f;  // degrees, negative looks up
    float maxPitch = 80.0f;
    engine::Ref<PlayerInput> input; // empty: the input on this object or a parent

    // Where the view points now and where it is easing to, in degrees.
    float Yaw() const { return yaw_; }
    float Pitch() const { return pitch_; }
    float TargetYaw() const { return targetYaw_; }
    float TargetPitch() const { return targetPitch_; }

    // Starts from the view as it stands, dropping look movement made while switched off.
    void OnEnabled() override;
    // On game time: a paused, dead or frozen game drops the look movement instead.
    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    PlayerInput* Input() const;
    engine::SceneObject& YawTarget() const;
    void Apply(float turn);

    float yaw_ = 0, pitch_ = 0;
    float targetYaw_ = 0, targetPitch_ = 0;
};

} // namespace kit
