// An off-screen frame (colour and depth) of any size, copied stretched to the window at the end
// of a frame: for drawing the world at another size than the window's (the front end itself
// draws straight into the window). Needs a current context.
#pragma once

#include "platform/render/Image.h"

namespace render {

class FrameTarget {
public:
    FrameTarget() = default;
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Makes the frame this size (kept when it already is) and draws into it from now on.
    // False, with a log line, when the driver refuses the buffers.
    bool Begin(int width, int height);
    // Copies the frame to the window's own buffer, which is drawn to next.
    void Present(int windowWidth, int windowHeight) const;
    // The last frame drawn, top row first; empty before the first.
    Image Read() const;

private:
    void Release();

    unsigned int framebuffer_ = 0;
    unsigned int colour_ = 0;
    unsigned int depth_ = 0;
    int width_ = 0;
    int height_ = 0;
};

} // namespace render
