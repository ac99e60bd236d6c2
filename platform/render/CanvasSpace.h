// The UI canvas measured against a window: the reference canvas of 1280 x 720 units scaled to
// fit, so the canvas covers the whole window and is longer than the reference along the
// window's longer side. Canvas units have their origin bottom left, y up. Pure arithmetic.
#pragma once

#include "platform/engine/Widget.h"

namespace render {

class CanvasSpace {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    // A surface of this many pixels (or window points); a side below 1 counts as 1.
    CanvasSpace(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per canvas unit.
    float Scale() const { return scale_; }
    // The whole canvas, in canvas units.
    engine::Vector2 Size() const;
    // A surface position (origin top left, y down) in canvas units.
    engine::Vector2 FromSurface(float x, float y) const;
    // A canvas position as a surface position (origin top left, y down).
    engine::Vector2 ToSurface(engine::Vector2 canvas) const;

private:
    int width_;
    int height_;
    float scale_;
};

} // namespace render
