// A flat, convex shape of the canvas in one colour (a map's wall, an icon's part), with its
// cut to a rectangle. Canvas units; no GPU.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Widget.h"
#include "platform/render/UiLayout.h"

#include <vector>

namespace render {

struct Polygon {
    std::vector<engine::Vector2> points; // convex, either winding
    engine::Color color;

    // The part inside `rect`; no points when none is.
    Polygon ClippedTo(const UiLayout::Rect& rect) const;
    static Polygon Rect(const UiLayout::Rect& rect, engine::Color color);
    // A regular polygon of `corners` around `centre`, the first corner at `turn` radians.
    static Polygon Round(engine::Vector2 centre, float radius, engine::Color color,
                         int corners = 12, float turn = 0);
};

} // namespace render
