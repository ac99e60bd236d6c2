// The UI canvas measured against a window: the reference canvas of 1280 x 720 units scaled to
// fit the safe area (the window less its insets), so the canvas covers the whole window, the
// safe area holds at least the reference, and both are longer than it along their longer side.
// The game is landscape: an upright window shows the landscape canvas across its whole width,
// with bars above and below. Canvas units have their origin bottom left, y up. Pure arithmetic.
#pragma once

#include "platform/engine/Widget.h"
#include "platform/render/Insets.h"

namespace render {

class CanvasSpace {
public:
    static constexpr float kReferenceWidth = 1280.0f;
    static constexpr float kReferenceHeight = 720.0f;

    struct Area {
        engine::Vector2 min, max; // canvas units, bottom left and top right
    };
    // Where on the surface the canvas is drawn, in its units, counted from the bottom left.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // A surface of this many pixels (or window points), with `insets` in the same unit; a side
    // below 1 counts as 1. Insets that leave less than that count as none.
    CanvasSpace(int width, int height, Insets insets = {});

    // The whole surface.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The part the canvas covers: all of a landscape surface, a band across an upright one.
    Box Drawn() const { return box_; }
    bool Letterboxed() const { return box_.height < height_; }
    // Pixels per canvas unit.
    float Scale() const { return scale_; }
    // The whole canvas, in canvas units.
    engine::Vector2 Size() const;
    // What the insets leave of it.
    Area SafeArea() const;
    // A surface position (origin top left, y down) in canvas units; outside Drawn() it lies
    // outside the canvas.
    engine::Vector2 FromSurface(float x, float y) const;
    // A canvas position as a surface position (origin top left, y down).
    engine::Vector2 ToSurface(engine::Vector2 canvas) const;

private:
    int width_;
    int height_;
    Box box_;
    Insets insets_; // of the box
    float scale_;
};

} // namespace render
