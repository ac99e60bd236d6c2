// What the player asks for this frame: move axes, look movement, fire held, the buttons pressed
// (jump, reload, pause) and a weapon slot key. The window front end or a script fills it between
// frames; the player, its mouse look and its weapon inventory read it. Knows no device.
#pragma once

#include "platform/engine/Component.h"

#include <array>
#include <cstdint>

namespace kit {

class PlayerInput : public engine::ComponentOf<PlayerInput> {
public:
    enum class Button { Jump, Reload, Pause };
    static constexpr int kNoSlot = -1;

    // Held state, kept until changed: -1..1 each (a longer move is cut to length 1).
    float moveForward = 0;
    float moveRight = 0;
    bool fireHeld = false;

    // A press counts in the coming frame only: made between frames, it is read in the next one;
    // made during a frame, in the frame after it.
    void Press(Button button);
    bool Pressed(Button button) const;
    void PressSlot(int slot);
    // The slot key pressed this frame, or kNoSlot.
    int SlotPressed() const;

    // Look movement in device units (right and up positive), gathered until the look takes it.
    void AddLook(float right, float up);
    struct Look {
        float right = 0;
        float up = 0;
    };
    Look TakeLook();

    // Everything back at rest: no move, no fire, no presses, no look waiting.
    void Clear();

private:
    std::array<std::uint64_t, 3> pressFrame_{}; // the frame a press counts in; 0: never
    std::uint64_t slotFrame_ = 0;
    int slot_ = kNoSlot;
    Look look_;
};

} // namespace kit
