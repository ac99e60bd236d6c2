// Keys give whole moves; a stick gives a part move by how far it is pushed. Presses are made
// only on the frame a key went down, so a held key is one jump, one reload, one slot.
#include "app/PlayerControls.h"

#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"

#include <algorithm>
#include <cmath>

namespace {

using render::Key;

float Axis(const render::InputState& in, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    const bool up = in.IsHeld(plus) || in.IsHeld(plusAlt);
    const bool down = in.IsHeld(minus) || in.IsHeld(minusAlt);
    return static_cast<float>(up) - static_cast<float>(down);
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace

bool PlayerControls::MissionRunning(engine::Engine& world) {
    const kit::Player* player = world.FindFirst<kit::Player>();
    return player && player->hitPoints >= 1 && !player->paused && world.Time().TimeScale() > 0;
}

void PauseOnLostFocus(engine::Engine& world) {
    kit::PlayerInput* player = world.FindFirst<kit::PlayerInput>();
    if (player && PlayerControls::MissionRunning(world))
        player->Press(kit::PlayerInput::Button::Pause);
}

engine::Vector2 PlayerControls::FireCentre(engine::Vector2 canvasSize) {
    return {canvasSize.x - kFireInset, kFireInset};
}

engine::Vector2 PlayerControls::JumpCentre(engine::Vector2 canvasSize) {
    return {canvasSize.x - kJumpInsetX, kJumpInsetY};
}

std::optional<engine::Vector2> PlayerControls::StickCentre() const {
    if (!stick_) return std::nullopt;
    return stick_->start;
}

std::optional<engine::Vector2> PlayerControls::StickKnob() const {
    if (!stick_) return std::nullopt;
    return engine::Vector2{stick_->start.x + touchMove_.x * kStickReach,
                           stick_->start.y + touchMove_.y * kStickReach};
}

std::vector<render::OverlayLayer::Panel> PlayerControls::Panels(engine::Vector2 canvasSize,
                                                                bool playing) const {
    std::vector<render::OverlayLayer::Panel> panels;
    if (!touchUsed_ || !playing) return panels;
    const auto square = [](engine::Vector2 c, float half) {
        return render::UiLayout::Rect{c.x - half, c.y - half, c.x + half, c.y + half};
    };
    const engine::Color faint{1, 1, 1, 0.25f};
    const engine::Color knob{1, 1, 1, 0.5f};
    const engine::Color fire{0.9f, 0.2f, 0.2f, fire_ ? 0.6f : 0.35f};
    panels.push_back({square(FireCentre(canvasSize), kFireRadius * 0.7f), fire, "Fire", 28});
    panels.push_back({square(JumpCentre(canvasSize), kJumpRadius * 0.7f), faint, "Jump", 22});
    if (stick_) {
        panels.push_back({square(stick_->start, kStickReach), faint, "", 0});
        panels.push_back({square(*StickKnob(), kStickReach * 0.35f), knob, "", 0});
    }
    return panels;
}

PlayerControls::Applied PlayerControls::Apply(const render::InputState& in, engine::Engine& world,
                                              engine::Vector2 canvasSize,
                                              const OnButton& onButton) {
    ApplyTouches(in, canvasSize, onButton);
    Applied applied;
    kit::PlayerInput* player = world.FindFirst<kit::PlayerInput>();
    if (!player) return applied;

    const float keyForward = Axis(in, Key::W, Key::Up, Key::S, Key::Down);
    const float keyRight = Axis(in, Key::D, Key::Right, Key::A, Key::Left);
    applied.forward = keyForward != 0 ? keyForward : touchMove_.y;
    applied.right = keyRight != 0 ? keyRight : touchMove_.x;
    applied.moveChanged =
        applied.forward != player->moveForward || applied.right != player->moveRight;
    player->moveForward = applied.forward;
    player->moveRight = applied.right;

    const auto look = [&](engine::Vector2 movement) {
        player->AddLook(movement.x, movement.y);
        applied.looks.push_back(movement);
    };
    const bool locked = world.App().GetPointerLock() == engine::PointerLock::Locked;
    if (locked) {
        const engine::Vector2 motion = in.PointerMotion();
        if (motion.x != 0 || motion.y != 0) look(motion);
    }
    if (touchLook_.x != 0 || touchLook_.y != 0) look(touchLook_);
    // A click let go within the frame it was pressed in still fires once.
    const bool mouseDown =
        in.IsHeld(render::MouseButton::Left) || in.WasPressed(render::MouseButton::Left);
    const bool mouseFires = locked && mouseDown && !fireHeldBack_;
    if (!in.IsHeld(render::MouseButton::Left)) fireHeldBack_ = false;
    applied.fire = mouseFires || fire_.has_value() || fireTapped_;
    applied.fireChanged = applied.fire != player->fireHeld;
    player->fireHeld = applied.fire;

    applied.jump = in.WasPressed(Key::Space) || touchJump_;
    if (applied.jump) player->Press(kit::PlayerInput::Button::Jump);
    applied.reload = in.WasPressed(Key::R);
    if (applied.reload) player->Press(kit::PlayerInput::Button::Reload);
    for (int digit = 0; digit <= 9; ++digit) {
        const Key key = static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
        if (!in.WasPressed(key)) continue;
        player->PressSlot(digit);
        applied.slots.push_back(digit);
    }
    return applied;
}

void PlayerControls::ApplyTouches(const render::InputState& in, engine::Vector2 canvasSize,
                                  const OnButton& onButton) {
    touchLook_ = {};
    touchJump_ = false;
    fireTapped_ = false;
    const auto putDown = [&](std::int64_t id, engine::Vector2 at) {
        if (onButton && onButton(at)) return; // a tap on the UI, not a control
        const Finger finger{id, at, at};
        if (Distance(at, FireCentre(canvasSize)) <= kFireRadius) {
            if (!fire_) fire_ = finger;
        } else if (Distance(at, JumpCentre(canvasSize)) <= kJumpRadius) {
            touchJump_ = true;
        } else if (at.x < canvasSize.x / 2) {
            if (!stick_) stick_ = finger;
        } else if (!look_) {
            look_ = finger;
        }
    };
    const auto& events = in.PointerEvents();
    for (const render::Touch& touch : in.Touches()) {
        touchUsed_ = true;
        const engine::Vector2 at = touch.position;
        auto is = [&](const std::optional<Finger>& f) { return f && f->id == touch.finger; };
        if (touch.phase == render::Touch::Phase::Began) {
            putDown(touch.finger, at);
            continue;
        }
        if (touch.phase == render::Touch::Phase::Ended) {
            // A tap quicker than a frame: put down and lifted between two frames, where it went
            // down. It still fires once, or jumps.
            const auto wentDown = std::find_if(events.begin(), events.end(), [&](const auto& e) {
                return e.touch && e.finger == touch.finger &&
                       e.kind == render::PointerEvent::Kind::Down;
            });
            if (wentDown != events.end() && !is(stick_) && !is(look_) && !is(fire_)) {
                putDown(touch.finger, wentDown->position);
                if (is(fire_)) fireTapped_ = true;
            }
            if (is(stick_)) stick_.reset();
            if (is(look_)) look_.reset();
            if (is(fire_)) fire_.reset();
            continue;
        }
        if (is(look_)) {
            touchLook_.x += at.x - look_->last.x;
            touchLook_.y += at.y - look_->last.y;
            look_->last = at;
        }
        if (is(stick_)) stick_->last = at;
    }
    touchMove_ = {};
    if (stick_) {
        engine::Vector2 push{(stick_->last.x - stick_->start.x) / kStickReach,
                             (stick_->last.y - stick_->start.y) / kStickReach};
        const float length = std::hypot(push.x, push.y);
        if (length > 1) push = {push.x / length, push.y / length};
        touchMove_ = push;
    }
}
