// How a person's keyboard, mouse and fingers become the shooter kit's player input: keys to move
// axes, jump, reload and weapon slots; the locked mouse to look and fire; on touch, a move
// stick on the left half, a look area on the right half and a fire button. Knows the front end's
// input and the kit only, not the game.
#pragma once

#include "platform/engine/Widget.h"
#include "platform/render/InputState.h"
#include "platform/render/OverlayLayer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Engine;
}
namespace kit {
class PlayerInput;
}

// The app left the front (or the window's focus): a running mission pauses (a pause while paused
// would resume it).
void PauseOnLostFocus(engine::Engine& world);

class PlayerControls {
public:
    // Canvas units: how far the stick is pushed for a full move, the fire button's place from
    // the bottom right corner and its radius.
    static constexpr float kStickReach = 110.0f;
    static constexpr float kFireInset = 150.0f;
    static constexpr float kFireRadius = 80.0f;
    // The jump button, left of the fire button, and its radius.
    static constexpr float kJumpInsetX = 320.0f;
    static constexpr float kJumpInsetY = 110.0f;
    static constexpr float kJumpRadius = 60.0f;

    // Whether a point is on a UI button: fingers put down there tap it rather than steer.
    using OnButton = std::function<bool(engine::Vector2 canvas)>;

    // A mission being played: a live player of the kit, not paused, on game time.
    static bool MissionRunning(engine::Engine& world);

    // What one frame handed the player input, in the order given, for a session's record.
    struct Applied {
        bool moveChanged = false; // the held move differs from what the player input held
        float forward = 0, right = 0;
        std::vector<engine::Vector2> looks; // each look movement added: right, up
        bool fireChanged = false;
        bool fire = false;
        bool jump = false, reload = false;
        std::vector<int> slots; // slot keys pressed
    };

    // Applies one frame of `input` to the player input of the world, if a player is there.
    // `canvasSize` is the canvas as drawn; `onButton` may be null.
    Applied Apply(const render::InputState& input, engine::Engine& world,
                  engine::Vector2 canvasSize, const OnButton& onButton = {});

    // The left button fires again only after it has been let go: the click that takes the
    // pointer, or a button held as it is taken, is not a shot.
    void HoldFireUntilReleased() { fireHeldBack_ = true; }

    // Where the on-screen controls are, for drawing them: shown once a finger has touched.
    bool TouchUsed() const { return touchUsed_; }
    static engine::Vector2 FireCentre(engine::Vector2 canvasSize);
    static engine::Vector2 JumpCentre(engine::Vector2 canvasSize);
    // The stick's centre and knob while a finger holds it.
    std::optional<engine::Vector2> StickCentre() const;
    std::optional<engine::Vector2> StickKnob() const;
    // The stick (while held) and the fire button, faint, once a finger has touched; none
    // otherwise or outside a mission (`playing` false).
    std::vector<render::OverlayLayer::Panel> Panels(engine::Vector2 canvasSize, bool playing) const;

private:
    void ApplyTouches(const render::InputState& input, engine::Vector2 canvasSize,
                      const OnButton& onButton);

    struct Finger {
        std::int64_t id = 0;
        engine::Vector2 start;
        engine::Vector2 last;
    };
    std::optional<Finger> stick_, look_, fire_;
    engine::Vector2 touchMove_;
    engine::Vector2 touchLook_;
    bool touchUsed_ = false;
    bool touchJump_ = false;  // a finger put down on the jump button this frame
    bool fireTapped_ = false; // a finger put down and lifted on the fire button this frame
    bool fireHeldBack_ = false;
};
