// Base of the UI widgets: a rectangle in the canvas and a colour. The rectangle is anchored to
// the parent widget's rectangle (or to the canvas): anchors are fractions of the parent,
// offsets are canvas units added to the anchored corners, so a widget scales with the window.
// Data for the window front end to draw and hit-test; headless nothing draws it.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(Vector2, Vector2) = default;
};

struct UiRect {
    Vector2 anchorMin{0.5f, 0.5f}; // fractions of the parent, (0, 0) bottom left
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 offsetMin{-50, -15};   // canvas units from the anchored corners
    Vector2 offsetMax{50, 15};
};

class Widget : public Component {
public:
    UiRect rect;
    Color color;
    // Drawn in this order among siblings, then by child order.
    int drawOrder = 0;

protected:
    Widget() = default;
    Widget(const Widget&) = default;
};

} // namespace engine
