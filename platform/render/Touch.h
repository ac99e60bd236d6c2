// A finger on the screen during one frame: where it is in canvas units and what it did.
// Free of SDL.
#pragma once

#include "platform/engine/Widget.h"

#include <cstdint>

namespace render {

struct Touch {
    enum class Phase {
        Began, // put down this frame
        Moved, // moved this frame
        Held,  // down and still
        Ended, // lifted this frame (or lost with the window's focus)
    };
    std::int64_t finger = 0;
    engine::Vector2 position; // canvas units
    Phase phase = Phase::Began;
};

} // namespace render
