// What the renderer draws for an object: a lit primitive of a size and colour, centred on the
// object (or `center` away from it, in its own axes) and turned with it, its face patterned by
// what it is made of. Data only; the window front end reads it each frame.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

enum class Primitive { Box, Cylinder, Capsule, Quad };

// The pattern laid over a shape's colour, fixed in the world (a metre of floor shows the same
// tiles wherever it is seen from). A shadow is a dark blob fading out from its middle.
enum class Surface { Plain, Tiles, Concrete, Planks, Water, Shadow };

class Shape : public ComponentOf<Shape> {
public:
    Shape() = default;
    Shape(Primitive kind, Vector3 extent, Color tint, Surface face = Surface::Plain)
        : primitive(kind), size(extent), color(tint), surface(face) {}

    Primitive primitive = Primitive::Box;
    Vector3 size{1, 1, 1}; // metres along the object's own axes
    Vector3 center;        // a soldier stands on his object's position, not half under it
    Color color;
    Surface surface = Surface::Plain;
};

} // namespace engine
