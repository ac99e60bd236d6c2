// Angles are kept as numbers, not read back from rotations, so easing never drifts. The body is
// turned by the change of yaw only, so a turn given by others (a spawn point) is kept.
#include "platform/kit/MouseLook.h"

#include "platform/engine/Engine.h"
#include "platform/kit/FindInParents.h"
#include "platform/kit/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kit {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float YawOf(engine::Vector3 forward) {
    return std::atan2(forward.x, forward.z) * kDegrees;
}

// Positive pitch looks down, as a turn about the object's own x axis does.
float PitchOf(engine::Vector3 forward) {
    return -std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kDegrees;
}

} // namespace

void MouseLook::OnEnabled() {
    if (PlayerInput* in = Input()) in->TakeLook();
    engine::SceneObject& self = Object();
    targetYaw_ = yaw_ = YawOf(YawTarget().Forward());
    const engine::Vector3 localForward = self.LocalRotation().Rotate({0, 0, 1});
    targetPitch_ = pitch_ = std::clamp(PitchOf(localForward), minPitch, maxPitch);
}

void MouseLook::OnFrame() {
    PlayerInput* in = Input();
    const PlayerInput::Look look = in ? in->TakeLook() : PlayerInput::Look{};
    const float dt = Host().Time().Delta();
    const Player* player = FindInParents<Player>(Object());
    if (dt <= 0 || (player && (player->paused || player->IsDead()))) return;

    targetYaw_ += look.right * sensitivity;
    targetPitch_ = std::clamp(targetPitch_ - look.up * sensitivity, minPitch, maxPitch);
    const float follow = smoothing > 0 ? 1.0f - std::exp(-smoothing * dt) : 1.0f;
    const float turn = (targetYaw_ - yaw_) * follow;
    yaw_ += turn;
    pitch_ += (targetPitch_ - pitch_) * follow;
    Apply(turn);
}

void MouseLook::RemapRefs(const engine::RefMap& map) {
    map.Remap(input);
}

PlayerInput* MouseLook::Input() const {
    if (PlayerInput* set = input.Get()) return set;
    return FindInParents<PlayerInput>(Object());
}

engine::SceneObject& MouseLook::YawTarget() const {
    engine::SceneObject& self = Object();
    return self.Parent() ? *self.Parent() : self;
}

void MouseLook::Apply(float turn) {
    engine::SceneObject& self = Object();
    engine::SceneObject& body = YawTarget();
    if (&body == &self) {
        self.SetLocalRotation(engine::Quaternion::Euler(pitch_, yaw_, 0));
        return;
    }
    if (turn != 0)
        body.SetRotation(engine::Quaternion::AxisAngle({0, 1, 0}, turn) * body.Rotation());
    self.SetLocalRotation(engine::Quaternion::Euler(pitch_, 0, 0));
}

} // namespace kit
