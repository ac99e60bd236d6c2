// The primitives' geometry: every triangle faces out of its shape, which is what back-face
// culling and lighting rely on, and each shape has the unit size the renderer scales.
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Vector3;
using render::MeshData;

TEST(MeshDataTest, EveryTriangleFacesOutOfItsShapeAndTheShapeHasUnitSize) {
    const struct {
        const char* name;
        MeshData mesh;
        Vector3 extent; // half size along each axis
    } cases[] = {
        {"box", MeshData::Box(), {0.5f, 0.5f, 0.5f}},
        {"cylinder", MeshData::Cylinder(), {0.5f, 0.5f, 0.5f}},
        {"sphere", MeshData::Sphere(), {0.5f, 0.5f, 0.5f}},
        {"dome", MeshData::Dome(), {0.5f, 0.5f, 0.5f}},
        {"coarse dome", MeshData::Dome(8, 2), {0.5f, 0.5f, 0.5f}},
        {"quad", MeshData::Quad(), {0.5f, 0.5f, 0.0f}},
        {"disc", MeshData::Disc(), {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& v = c.mesh.Vertices();
        const auto& index = c.mesh.Indices();
        ASSERT_FALSE(index.empty());
        ASSERT_EQ(index.size() % 3, 0u);
        Vector3 most{};
        for (const MeshData::Vertex& vertex : v) {
            most = {std::max(most.x, std::abs(vertex.position.x)),
                    std::max(most.y, std::abs(vertex.position.y)),
                    std::max(most.z, std::abs(vertex.position.z))};
            EXPECT_NEAR(vertex.normal.Length(), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(most.x, c.extent.x, 1e-4f);
        EXPECT_NEAR(most.y, c.extent.y, 1e-4f);
        EXPECT_NEAR(most.z, c.extent.z, 1e-4f);
        for (std::size_t i = 0; i < index.size(); i += 3) {
            const Vector3 a = v[index[i]].position, b = v[index[i + 1]].position,
                          d = v[index[i + 2]].position;
            const Vector3 facing = Vector3::Cross(b - a, d - a);
            ASSERT_GT(facing.Length(), 0.0f) << "triangle " << i / 3 << " has no area";
            // The shapes are convex about the origin (the quad faces -z).
            const Vector3 out = c.extent.z == 0.0f ? Vector3{0, 0, -1} : (a + b + d) / 3.0f;
            ASSERT_GT(Vector3::Dot(facing, out), 0.0f) << "triangle " << i / 3 << " faces in";
        }
    }
}

// A shadow's patch covers the whole circle it fades within: no side cuts into it.
TEST(MeshDataTest, ADiscCoversTheWholeCircleOfDiameterOne) {
    for (const int corners : {6, 8, 12}) {
        SCOPED_TRACE(corners);
        const MeshData disc = MeshData::Disc(corners);
        const auto& v = disc.Vertices();
        ASSERT_EQ(v.size(), static_cast<std::size_t>(corners));
        for (std::size_t i = 0; i < v.size(); ++i) {
            const Vector3 a = v[i].position, b = v[(i + 1) % v.size()].position;
            // The side's distance from the middle, in the x-z plane.
            const float distance = std::abs(a.x * b.z - a.z * b.x) / (b - a).Length();
            EXPECT_GE(distance, 0.5f - 1e-4f) << "side " << i;
        }
    }
}

// A capsule's end: the sphere's upper half down to its equator, where the body joins it.
TEST(MeshDataTest, ADomeIsTheUpperHalfOfTheSphereDownToItsEquator) {
    for (const int rings : {2, 5}) {
        SCOPED_TRACE(rings);
        const MeshData dome = MeshData::Dome(8, rings);
        float lowest = 1;
        for (const MeshData::Vertex& vertex : dome.Vertices()) {
            EXPECT_NEAR(vertex.position.Length(), 0.5f, 1e-4f);
            lowest = std::min(lowest, vertex.position.y);
        }
        EXPECT_NEAR(lowest, 0.0f, 1e-4f);
        // Half the sphere's triangles: the pole's fan and full bands down to the equator.
        EXPECT_EQ(dome.Indices().size() / 3, static_cast<std::size_t>(8 * (2 * rings - 1)));
    }
}

} // namespace
