// The geometry of the lit primitives, centred on the origin in a unit size: positions, outward
// normals and triangles wound so that each triangle's (b - a) x (c - a) points outward. Plain
// data for the GPU; knows no context.
#pragma once

#include "platform/engine/Vector3.h"

#include <cstdint>
#include <vector>

namespace render {

class MeshData {
public:
    struct Vertex {
        engine::Vector3 position;
        engine::Vector3 normal;
    };

    // A cube of side 1.
    static MeshData Box();
    // Radius 0.5 about y, height 1, closed by flat caps.
    static MeshData Cylinder(int segments = 16);
    // Radius 0.5.
    static MeshData Sphere(int segments = 16, int rings = 10);
    // The upper half of that sphere, open below: the ends of a capsule, whose lower halves would
    // lie hidden inside its body.
    static MeshData Dome(int segments = 16, int rings = 5);
    // Side 1 in the x-y plane, facing -z (towards a camera looking along +z); seen from both sides.
    static MeshData Quad();
    // A flat patch facing up where the unit box's top lies (y = 0.5): a polygon whose sides
    // touch the circle of diameter 1, so it covers all of it and no more of the square than it
    // must.
    static MeshData Disc(int corners = 8);

    const std::vector<Vertex>& Vertices() const { return vertices_; }
    const std::vector<std::uint16_t>& Indices() const { return indices_; }

private:
    // The first `rings` rings from the top pole of a sphere cut into `ringsPole` pole to pole.
    static MeshData Band(int segments, int rings, int ringsPole);
    std::uint16_t Add(engine::Vector3 position, engine::Vector3 normal);
    // Adds the triangle, swapping two corners when needed so that it faces outward.
    void Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c);

    std::vector<Vertex> vertices_;
    std::vector<std::uint16_t> indices_;
};

} // namespace render
