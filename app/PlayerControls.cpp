// Keys give whole moves; a stick gives a part move by how far it is pushed. Presses are made
// only on the frame a key went down, so a held key is one jump, one reload, one slot.
#include "app/PlayerControls.h"

#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/FrontEnd.h"

#include <algorithm>
#include <cmath>

namespace {

using render::Key;

// Either key of a pair counts once, so W with Up is still 1, and opposite keys cancel to 0.
float Axis(const render::InputState& in, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    const bool up = in.IsHeld(plus) || in.IsHeld(plusAlt);
    const bool down = in.IsHeld(minus) || in.IsHeld(minusAlt);
    return static_cast<float>(up) - static_cast<float>(down);
}

// The stick's knob, as a share of its reach from the centre to its edge.
constexpr float kKnobShare = 0.35f;

// Moved in from the edges by `margin`; the middle where there is no room for that.
float Within(float v, float lo, float hi, float margin) {
    // Also keeps the clamp valid, which needs its low bound not above the high one: 0 to 100 with
    // a margin of 60 gives 50.
    if (hi - lo < 2 * margin) return (lo + hi) * 0.5f;
    return std::clamp(v, lo + margin, hi - margin);
}

// Far enough from the edges of `safe` that the ring and the knob pushed to its rim stay inside.
engine::Vector2 StickStart(engine::Vector2 at, const render::UiLayout::Rect& safe, float reach) {
    // At full push the knob's centre is on the rim and its half side reaches 0.35 further: a reach
    // of 100 needs 135.
    const float margin = reach * (1 + kKnobShare);
    return {Within(at.x, safe.x0, safe.x1, margin), Within(at.y, safe.y0, safe.y1, margin)};
}

} // namespace

bool PlayerControls::MissionRunning(engine::Engine& world) {
    const kit::Player* player = world.FindFirst<kit::Player>();
    return player && player->hitPoints >= 1 && !player->paused && world.Time().TimeScale() > 0;
}

// The Pause input is also the way out of a pause, so it is pressed only while the mission runs;
// otherwise losing the focus could resume a paused game.
void PauseOnLostFocus(engine::Engine& world) {
    kit::PlayerInput* player = world.FindFirst<kit::PlayerInput>();
    if (player && PlayerControls::MissionRunning(world))
        player->Press(kit::PlayerInput::Button::Pause);
}

PlayerControls::Area PlayerControls::AreaOf(const render::FrontEnd& frontEnd) {
    return {frontEnd.SafeArea(), frontEnd.DpUnits()};
}

// Fire sits in the corner at x1 and y0 of the safe area, and Jump is set off from Fire's x0 side.
// With x1 at 1000, an edge of 20, a Fire side of 100, a gap of 10 and a Jump side of 80, Fire
// spans 880 to 980 and Jump 790 to 870. A negative dp counts as 0, so neither button turns inside
// out.
PlayerControls::Placement PlayerControls::Place(const Area& area) {
    const float dp = std::max(area.dpUnits, 0.0f);
    const float fire = kFireSideDp * dp, jump = kJumpSideDp * dp;
    const render::UiLayout::Rect& safe = area.safe;
    Placement p;
    p.fire.x1 = safe.x1 - kEdgeDp * dp;
    p.fire.x0 = p.fire.x1 - fire;
    p.fire.y0 = safe.y0 + kEdgeDp * dp;
    p.fire.y1 = p.fire.y0 + fire;
    p.jump.x1 = p.fire.x0 - kGapDp * dp;
    p.jump.x0 = p.jump.x1 - jump;
    p.jump.y0 = p.fire.y0;
    p.jump.y1 = p.jump.y0 + jump;
    // ApplyTouches divides by the reach, so it is at least 1 unit.
    p.stickReach = std::max(kStickReachDp * dp, 1.0f);
    const float margin = p.stickReach * (1 + kKnobShare);
    const engine::Vector2 farthest =
        StickStart({safe.x0 + kStickHomeDp * dp, safe.y0 + kStickHomeDp * dp}, safe, p.stickReach);
    p.stickHome = {safe.x0, safe.y0, std::min(farthest.x + margin, safe.x1),
                   std::min(farthest.y + margin, safe.y1)};
    return p;
}

std::optional<engine::Vector2> PlayerControls::StickCentre() const {
    if (!stick_) return std::nullopt;
    return stick_->start;
}

// Placed by the capped push rather than the finger, so the knob stops at the rim however far the
// finger goes.
std::optional<engine::Vector2> PlayerControls::StickKnob() const {
    if (!stick_) return std::nullopt;
    return engine::Vector2{stick_->start.x + touchMove_.x * stickReach_,
                           stick_->start.y + touchMove_.y * stickReach_};
}

// Empty until ApplyTouches has seen a touch, so a player on keys and mouse gets no buttons drawn.
// `area` must match the one given to Apply, or the drawn squares and those that answer differ.
std::vector<render::OverlayLayer::Panel> PlayerControls::Panels(const Area& area,
                                                                bool playing) const {
    std::vector<render::OverlayLayer::Panel> panels;
    if (!touchUsed_ || !playing) return panels;
    const auto square = [](engine::Vector2 c, float half) {
        return render::UiLayout::Rect{c.x - half, c.y - half, c.x + half, c.y + half};
    };
    const engine::Color faint{1, 1, 1, 0.25f};
    const engine::Color knob{1, 1, 1, 0.5f};
    const engine::Color fire{0.9f, 0.2f, 0.2f, fire_ ? 0.6f : 0.35f};
    const Placement at = Place(area);
    panels.push_back({at.fire, fire, "Fire", at.fire.Height() * 0.25f});
    panels.push_back({at.jump, faint, "Jump", at.jump.Height() * 0.25f});
    if (stick_) {
        panels.push_back({square(stick_->start, stickReach_), faint, "", 0});
        panels.push_back({square(*StickKnob(), stickReach_ * kKnobShare), knob, "", 0});
    }
    return panels;
}

// Touches go first because the rest reads what they leave: the push, the look, the jump and the
// tap. They are followed even with no PlayerInput in the world, so a finger lifted meanwhile is
// still let go.
PlayerControls::Applied PlayerControls::Apply(const render::InputState& in, engine::Engine& world,
                                              const Area& area, const OnButton& onButton) {
    ApplyTouches(in, area, onButton);
    Applied applied;
    kit::PlayerInput* player = world.FindFirst<kit::PlayerInput>();
    if (!player) return applied;

    const float keyForward = Axis(in, Key::W, Key::Up, Key::S, Key::Down);
    const float keyRight = Axis(in, Key::D, Key::Right, Key::A, Key::Left);
    // Keys win axis by axis: W with the stick pushed right goes fully forward and still sideways
    // by the stick.
    applied.forward = keyForward != 0 ? keyForward : touchMove_.y;
    applied.right = keyRight != 0 ? keyRight : touchMove_.x;
    // Compared before the new values are stored below; afterwards no change would be found.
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
    // Reads fireHeldBack_ before it is cleared below, so a held-back click stays silent until the
    // button is up, even when let go within this frame.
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
        // Relies on Digit0 to Digit9 being consecutive in Key.
        const Key key = static_cast<Key>(static_cast<int>(Key::Digit0) + digit);
        if (!in.WasPressed(key)) continue;
        player->PressSlot(digit);
        applied.slots.push_back(digit);
    }
    return applied;
}

void PlayerControls::ApplyTouches(const render::InputState& in, const Area& area,
                                  const OnButton& onButton) {
    // These three last one frame; stick_, look_ and fire_ keep their finger from frame to frame.
    touchLook_ = {};
    touchJump_ = false;
    fireTapped_ = false;
    const Placement place = Place(area);
    stickReach_ = place.stickReach;
    // The order of the tests decides what a finger becomes: UI, Fire, Jump, then stick or look by
    // the half it lands in. A second finger on Fire or in the stick's half while that is held is
    // dropped and does not become a look.
    const auto putDown = [&](std::int64_t id, engine::Vector2 at) {
        if (onButton && onButton(at)) return; // a tap on the UI, not a control
        const Finger finger{id, at, at};
        if (place.fire.Contains(at)) {
            if (!fire_) fire_ = finger;
        } else if (place.jump.Contains(at)) {
            touchJump_ = true;
        } else if (at.x < area.safe.Centre().x) {
            if (!stick_) stick_ = {id, StickStart(at, area.safe, stickReach_), at};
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
                // fire_ is cleared just below, before Apply reads it, so the tap is kept here.
                if (is(fire_)) fireTapped_ = true;
            }
            if (is(stick_)) stick_.reset();
            if (is(look_)) look_.reset();
            if (is(fire_)) fire_.reset();
            continue;
        }
        // Look adds up steps since the last place: 300 to 312 gives 12. The stick is measured from
        // its start instead, so a finger held still goes on moving the player.
        if (is(look_)) {
            touchLook_.x += at.x - look_->last.x;
            touchLook_.y += at.y - look_->last.y;
            look_->last = at;
        }
        if (is(stick_)) stick_->last = at;
    }
    touchMove_ = {};
    if (stick_) {
        engine::Vector2 push{(stick_->last.x - stick_->start.x) / stickReach_,
                             (stick_->last.y - stick_->start.y) / stickReach_};
        const float length = std::hypot(push.x, push.y);
        // Capped by length, so the direction is kept: with a reach of 100, a finger 300 and 400
        // away gives 3 and 4, length 5, then 0.6 and 0.8.
        if (length > 1) push = {push.x / length, push.y / length};
        touchMove_ = push;
    }
}
