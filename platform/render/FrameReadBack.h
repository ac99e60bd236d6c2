// The copy of the last frame kept for screenshots and tests: read from the window's own buffer
// just before it is shown, since after the swap that buffer holds nothing certain. Take needs a
// current context; it knows nothing of the game.
#pragma once

#include "platform/render/Image.h"

#include <cstdint>
#include <vector>

namespace render {

class FrameReadBack {
public:
    // Keeps what the window's buffer now holds, this many pixels from its lower left corner.
    void Take(int width, int height);
    // The frame last taken, top row first; empty before the first.
    Image Read() const;

private:
    std::vector<std::uint8_t> bottomFirst_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace render
