// Primitive geometry. Each triangle's winding is fixed from its corners' normals, so the
// builders can list corners in whatever order reads best.
#include "platform/render/MeshData.h"

#include <cassert>
#include <cmath>
#include <numbers>

namespace render {

using engine::Vector3;

// Returns the new corner's index for use in Triangle. Equal corners are not merged. The assert
// holds the highest index to 65534, within the 16 bits of an index.
std::uint16_t MeshData::Add(Vector3 position, Vector3 normal) {
    assert(vertices_.size() < 65535);
    vertices_.push_back({position, normal.Normalized()});
    return static_cast<std::uint16_t>(vertices_.size() - 1);
}

void MeshData::Triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const Vector3 pa = vertices_[a].position, pb = vertices_[b].position,
                  pc = vertices_[c].position;
    const Vector3 outward = vertices_[a].normal + vertices_[b].normal + vertices_[c].normal;
    // Swapping b and c turns this product round, so the stored order has it pointing along the
    // normals. Corners (0,0,0), (1,0,0), (0,1,0) with normals (0,0,-1) give (0,0,1), a dot product
    // of -3 and so a swap. A product of zero keeps the order.
    const Vector3 facing = Vector3::Cross(pb - pa, pc - pa);
    if (Vector3::Dot(facing, outward) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// Each face has four corners of its own, 24 in all, because a corner shared by three faces needs
// three different normals to keep the edges sharp.
MeshData MeshData::Box() {
    MeshData m;
    const Vector3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const Vector3 n : normals) {
        // Two axes across the face.
        const Vector3 u = std::abs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        // u is never parallel to n, as the top and bottom faces take x and the rest take y, so v
        // comes out with length 1.
        const Vector3 v = Vector3::Cross(n, u);
        const Vector3 centre = n * 0.5f;
        const std::uint16_t c0 = m.Add(centre - u * 0.5f - v * 0.5f, n);
        const std::uint16_t c1 = m.Add(centre + u * 0.5f - v * 0.5f, n);
        const std::uint16_t c2 = m.Add(centre + u * 0.5f + v * 0.5f, n);
        const std::uint16_t c3 = m.Add(centre - u * 0.5f + v * 0.5f, n);
        m.Triangle(c0, c1, c2);
        m.Triangle(c0, c2, c3);
    }
    return m;
}

// Height and diameter are 1, around the y axis. Each segment adds ten corners, four for the side
// and six for the caps, so 16 segments make 160. The caps need their own corners for their upright
// normals.
MeshData MeshData::Cylinder(int segments) {
    MeshData m;
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
        const Vector3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        const Vector3 up{0, 0.5f, 0};
        // Side.
        const std::uint16_t b0 = m.Add(n0 * 0.5f - up, n0), b1 = m.Add(n1 * 0.5f - up, n1);
        const std::uint16_t t0 = m.Add(n0 * 0.5f + up, n0), t1 = m.Add(n1 * 0.5f + up, n1);
        m.Triangle(b0, b1, t1);
        m.Triangle(b0, t1, t0);
        // Caps.
        for (const float side : {1.0f, -1.0f}) {
            const Vector3 n{0, side, 0};
            // C++ does not fix the order in which these three Add calls run, so the corners may be
            // stored in any order; Triangle settles the winding.
            m.Triangle(m.Add(up * side, n), m.Add(n0 * 0.5f + up * side, n),
                       m.Add(n1 * 0.5f + up * side, n));
        }
    }
    return m;
}

MeshData MeshData::Sphere(int segments, int rings) {
    return Band(segments, rings, rings);
}

MeshData MeshData::Dome(int segments, int rings) {
    return Band(segments, rings, 2 * rings);
}

// ringsPole sets the angle of a ring as if they ran from pole to pole; rings is how many are
// built, counted from the top.
MeshData MeshData::Band(int segments, int rings, int ringsPole) {
    MeshData m;
    const float pi = std::numbers::pi_v<float>;
    const auto point = [&](int ring, int segment) {
        const float polar = pi * static_cast<float>(ring) / static_cast<float>(ringsPole);
        const float around = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
        return Vector3{std::sin(polar) * std::cos(around), std::cos(polar),
                       std::sin(polar) * std::sin(around)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const Vector3 p00 = point(r, s), p01 = point(r, s + 1), p10 = point(r + 1, s),
                          p11 = point(r + 1, s + 1);
            // point lies on a sphere of radius 1, so it serves as the normal, and half of it as
            // the position.
            const std::uint16_t i00 = m.Add(p00 * 0.5f, p00), i01 = m.Add(p01 * 0.5f, p01),
                                i10 = m.Add(p10 * 0.5f, p10), i11 = m.Add(p11 * 0.5f, p11);
            if (r != 0) m.Triangle(i00, i10, i01);             // the first ring meets at the pole
            if (r != ringsPole - 1) m.Triangle(i01, i10, i11); // and the last at the other
        }
    return m;
}

// Faces -z, towards a camera that looks along +z.
MeshData MeshData::Quad() {
    MeshData m;
    const Vector3 n{0, 0, -1};
    const std::uint16_t c0 = m.Add({-0.5f, -0.5f, 0}, n), c1 = m.Add({0.5f, -0.5f, 0}, n),
                        c2 = m.Add({0.5f, 0.5f, 0}, n), c3 = m.Add({-0.5f, 0.5f, 0}, n);
    m.Triangle(c0, c1, c2);
    m.Triangle(c0, c2, c3);
    return m;
}

MeshData MeshData::Disc(int corners) {
    MeshData m;
    // Each side touches the circle at its middle; with a multiple of four corners, those across
    // x and z lie on the unit square's sides.
    const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(corners);
    // Corners are pushed out until the sides' middles are 0.5 from the centre. With 4 corners, 0.5
    // / cos 45° is 0.707, and the corner at 45° lands on x 0.5, z 0.5.
    const float reach = 0.5f / std::cos(step * 0.5f);
    for (int i = 0; i < corners; ++i) {
        const float a = step * (static_cast<float>(i) + 0.5f);
        m.Add({reach * std::cos(a), 0.5f, reach * std::sin(a)}, {0, 1, 0});
    }
    // A fan from corner 0 fills the convex outline without a middle corner: 8 corners give 6
    // triangles.
    for (int i = 1; i + 1 < corners; ++i)
        m.Triangle(0, static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(i + 1));
    return m;
}

} // namespace render
