// What the renderer draws for an object: a lit primitive of a size and colour, centred on the
// object and turned with it. Data only; the window front end reads it each frame.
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
    Color color;
};

} // namespace engine
