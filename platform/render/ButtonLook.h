// How a button is drawn in each of its states, from the fill and caption colours its scene gave
// it: a border darker than the fill, a lighter fill while pressed, and one grey look with a light
// caption when it cannot be pressed. The one place the renderer and the layout rules read a
// button's colours from.
#pragma once

#include "platform/engine/Color.h"

namespace render {

struct ButtonLook {
    engine::Color fill;
    engine::Color border;
    engine::Color caption;

    static constexpr float kBorderWidth = 3.0f; // canvas units

    static ButtonLook Of(engine::Color fill, engine::Color caption, bool interactable,
                         bool pressed);
};

} // namespace render
