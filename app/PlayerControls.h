// How a person's keyboard, mouse and fingers become the shooter kit's player input: keys to move
// axes, jump, reload and weapon slots; the locked mouse to look and fire; on touch, a move
// stick on the left half, a look area on the right half, fire and jump buttons, all inside the
// safe area and sized in dp. Knows the front end's input and the kit only, not the game.
#pragma once

#include "platform/engine/Widget.h"
#include "platform/render/Density.h"
#include "platform/render/InputState.h"
#include "platform/render/OverlayLayer.h"
#include "platform/render/UiLayout.h"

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
namespace render {
class FrontEnd;
}

// The app left the front (or the window's focus): a running mission pauses (a pause while paused
// would resume it).
void PauseOnLostFocus(engine::Engine& world);

class PlayerControls {
public:
    // Finger sizes in dp: how far the stick is pushed for a full move, the sides of the fire and
    // jump buttons, their distance from the safe area's edge and between them.
    static constexpr float kStickReachDp = 56.0f;
    static constexpr float kFireSideDp = 72.0f;
    static constexpr float kJumpSideDp = 56.0f;
    static constexpr float kEdgeDp = 24.0f;
    static constexpr float kGapDp = 16.0f;
    // A resting left thumb lands within this of the safe area's lower left corner.
    static constexpr float kStickHomeDp = 120.0f;

    static_assert(kFireSideDp >= render::kTouchTargetDp && kJumpSideDp >= render::kTouchTargetDp);

    // The screen the controls are on: what of the canvas the insets leave (canvas units) and how
    // many canvas units make one dp.
    struct Area {
        render::UiLayout::Rect safe;
        float dpUnits = 0;
    };
    static Area AreaOf(const render::FrontEnd& frontEnd);
    // Where the fixed controls are on it, in canvas units: what a finger hits is what is drawn.
    struct Placement {
        render::UiLayout::Rect fire, jump;
        // What the stick's ring and its pushed knob cover for a thumb put down at its home:
        // the HUD keeps out of it.
        render::UiLayout::Rect stickHome;
        float stickReach = 0;
    };
    static Placement Place(const Area& area);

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
    // `onButton` may be null.
    Applied Apply(const render::InputState& input, engine::Engine& world, const Area& area,
                  const OnButton& onButton = {});

    // The left button fires again only after it has been let go: the click that takes the
    // pointer, or a button held as it is taken, is not a shot.
    void HoldFireUntilReleased() { fireHeldBack_ = true; }

    // Where the on-screen controls are, for drawing them: shown once a finger has touched.
    bool TouchUsed() const { return touchUsed_; }
    // The stick's centre and knob while a finger holds it. The centre is where the finger went
    // down, moved in as far as keeps the stick's ring inside the safe area.
    std::optional<engine::Vector2> StickCentre() const;
    std::optional<engine::Vector2> StickKnob() const;
    // The stick (while held), the fire and the jump buttons, faint, once a finger has touched;
    // none otherwise or outside a mission (`playing` false).
    std::vector<render::OverlayLayer::Panel> Panels(const Area& area, bool playing) const;

private:
    void ApplyTouches(const render::InputState& input, const Area& area, const OnButton& onButton);

    struct Finger {
        std::int64_t id = 0;
        engine::Vector2 start;
        engine::Vector2 last;
    };
    std::optional<Finger> stick_, look_, fire_;
    float stickReach_ = 1;
    engine::Vector2 touchMove_;
    engine::Vector2 touchLook_;
    bool touchUsed_ = false;
    bool touchJump_ = false;  // a finger put down on the jump button this frame
    bool fireTapped_ = false; // a finger put down and lifted on the fire button this frame
    bool fireHeldBack_ = false;
};
