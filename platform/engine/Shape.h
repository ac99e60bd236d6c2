// What the renderer draws for an object: a lit primitive of a size and colour, centred on the
// object (or `center` away from it, in its own axes) and turned with it. Data only; the window
// front end reads it each frame.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class Primitive { Box, Cylinder, Capsule, Quad };

class Shape : public ComponentOf<Shape> {
public:
    Shape() = default;
    Shape(Primitive kind, Vector3 extent, Color tint)
        : primitive(kind), size(extent), color(tint) {}

    Primitive primitive = Primitive::Box;
    Vector3 size{1, 1, 1}; // metres along the object's own axes
    Vector3 center;        // a soldier stands on his object's position, not half under it
    Color color;
};

} // namespace engine
