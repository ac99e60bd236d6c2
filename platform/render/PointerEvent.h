// A press or release of the left mouse button or of a finger, in the order it came within a
// frame, so a click or tap that starts and ends in one frame is not lost. Clicks on UI buttons
// are made from these. Free of SDL.
#pragma once

#include "platform/engine/Widget.h"

#include <cstdint>

namespace render {

struct PointerEvent {
    enum class Kind { Down, Up };
    Kind kind = Kind::Down;
    bool touch = false;       // false: the mouse
    std::int64_t finger = 0;  // the finger of a touch
    engine::Vector2 position; // canvas units
};

} // namespace render
