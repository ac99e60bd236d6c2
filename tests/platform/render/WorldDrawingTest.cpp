// Each primitive drawn where it stands, lit and fogged, and what is not shown not drawn: one
// red shape at a time in front of the camera, read back at the centre of the frame. Skipped
// without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/engine/Shape.h"
#include "platform/render/CameraPose.h"
#include "platform/render/WorldRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace {

using engine::Primitive;
using engine::Quaternion;
using engine::Shape;
using engine::Vector3;
using render::Image;
using render_testing::IsRed;

class WorldDrawingTest : public render_testing::FrontEndFixture {
protected:
    Image::Rgba Centre() {
        const Image frame = Drawn();
        return frame.At(kWidth / 2, kHeight / 2);
    }
};

TEST_F(WorldDrawingTest, EachPrimitiveIsDrawnOnlyWhileItsObjectAndShapeAreShown) {
    t->CreateObject("Main Camera"); // at the origin, looking along +z
    const struct {
        const char* why;
        Primitive primitive;
        Vector3 size;
        Quaternion turn;
        std::function<void(engine::SceneObject&, Shape&)> change;
        bool red;
    } cases[] = {
        {"box", Primitive::Box, {1, 1, 1}, {}, nullptr, true},
        {"cylinder", Primitive::Cylinder, {1, 2, 1}, {}, nullptr, true},
        {"capsule", Primitive::Capsule, {1, 2, 1}, {}, nullptr, true},
        {"squat capsule", Primitive::Capsule, {1, 0.5f, 1}, {}, nullptr, true},
        {"far capsule, with fewer corners",
         Primitive::Capsule,
         {1, 2, 1},
         {},
         [](engine::SceneObject& o, Shape&) {
             o.SetPosition({0, 0, 45});
         },
         true},
        {"far cylinder, with fewer corners",
         Primitive::Cylinder,
         {1, 2, 1},
         {},
         [](engine::SceneObject& o, Shape&) {
             o.SetPosition({0, 0, 45});
         },
         true},
        {"quad facing the camera", Primitive::Quad, {1, 1, 0}, {}, nullptr, true},
        {"quad seen from behind",
         Primitive::Quad,
         {1, 1, 0},
         Quaternion::Euler(0, 180, 0),
         nullptr,
         true},
        {"quad edge on", Primitive::Quad, {1, 1, 0}, Quaternion::Euler(0, 90, 0), nullptr, false},
        {"a box turned any way",
         Primitive::Box,
         {1, 1, 1},
         Quaternion::Euler(30, 45, 10),
         nullptr,
         true},
        {"hidden object",
         Primitive::Box,
         {1, 1, 1},
         {},
         [](engine::SceneObject& o, Shape&) { o.SetActive(false); },
         false},
        {"disabled shape",
         Primitive::Box,
         {1, 1, 1},
         {},
         [](engine::SceneObject&, Shape& s) { s.SetEnabled(false); },
         false},
        {"fully transparent",
         Primitive::Box,
         {1, 1, 1},
         {},
         [](engine::SceneObject&, Shape& s) { s.color.a = 0; },
         false},
        {"half transparent: still reddish",
         Primitive::Box,
         {1, 1, 1},
         {},
         [](engine::SceneObject&, Shape& s) { s.color.a = 0.9f; },
         true},
        {"no size", Primitive::Box, {0, 1, 1}, {}, nullptr, false},
        {"lost in the fog",
         Primitive::Box,
         {40, 40, 1},
         {},
         [](engine::SceneObject& o, Shape&) {
             o.SetPosition({0, 0, 300});
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::SceneObject& object = t->CreateObject("Target");
        object.SetPosition({0, 0, 4});
        object.SetRotation(c.turn);
        Shape& shape = object.Add<Shape>(c.primitive, c.size, engine::Color{0.9f, 0.05f, 0.05f, 1});
        if (c.change) c.change(object, shape);
        const Image::Rgba centre = Centre();
        EXPECT_EQ(IsRed(centre), c.red)
            << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
        t->Destroy(object);
        t.Step();
    }
}

TEST_F(WorldDrawingTest, FacesTurnedToTheLightAreBrighterThanFacesTurnedAway) {
    t->CreateObject("Main Camera");
    engine::SceneObject& object = t->CreateObject("Target");
    object.SetPosition({0, 0, 4});
    object.Add<Shape>(Primitive::Quad, Vector3{3, 3, 0}, engine::Color{0.8f, 0.8f, 0.8f, 1});
    // The light comes from above: a quad lying face up is lit more than one facing down.
    object.SetRotation(Quaternion::Euler(80, 0, 0)); // tipped back: its face looks up
    const Image::Rgba up = Centre();
    object.SetRotation(Quaternion::Euler(-80, 0, 0)); // tipped forward: its face looks down
    const Image::Rgba down = Centre();
    EXPECT_GT(up.r, down.r + 40);
    // Seen from behind, the side towards the camera is the one lit.
    object.SetRotation(Quaternion::Euler(0, 180, 0) * Quaternion::Euler(-80, 0, 0));
    EXPECT_GT(Centre().r, down.r + 40);
}

TEST_F(WorldDrawingTest, NearerShapesCoverFartherOnesWhicheverWasMadeFirst) {
    t->CreateObject("Main Camera");
    const engine::Color red{0.9f, 0.05f, 0.05f, 1}, blue{0.05f, 0.05f, 0.9f, 1};
    const auto make = [&](const char* name, Vector3 at, Vector3 size, engine::Color color) {
        engine::SceneObject& object = t->CreateObject(name);
        object.SetPosition(at);
        object.Add<Shape>(Primitive::Box, size, color);
        return &object;
    };
    // A wide wall's middle is nearer than a small box's far side, yet the box stands in front.
    const struct {
        const char* why;
        bool boxFirst;
        float boxZ;
        bool red;
    } cases[] = {
        {"small box made before the wall", true, 4, true},
        {"small box made after the wall", false, 4, true},
        {"small box behind the wall", true, 30, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<engine::SceneObject*> made;
        if (c.boxFirst) made.push_back(make("Box", {0, 0, c.boxZ}, {1, 1, 1}, red));
        made.push_back(make("Wall", {0, 0, 20}, {200, 200, 1}, blue));
        if (!c.boxFirst) made.push_back(make("Box", {0, 0, c.boxZ}, {1, 1, 1}, red));
        const Image::Rgba centre = Centre();
        EXPECT_EQ(IsRed(centre), c.red)
            << int(centre.r) << "," << int(centre.g) << "," << int(centre.b);
        if (!c.red) {
            EXPECT_GT(centre.b, 100);
        }
        for (engine::SceneObject* object : made)
            t->Destroy(*object);
        t.Step();
    }
}

// A floor far longer than the fog: its corners lie at the camera and far past the fog's end,
// and each pixel still shows the fog of its own distance.
TEST_F(WorldDrawingTest, AFloorReachingIntoTheFogIsFoggedByEachPixelsDistance) {
    const float eyeHeight = 10;
    t->CreateObject("Main Camera").SetPosition({0, eyeHeight, 0}); // looking level along +z
    const engine::Color floorColor{0.9f, 0.05f, 0.05f, 1};
    engine::SceneObject& floor = t->CreateObject("Floor");
    floor.SetPosition({0, -0.1f, 500});
    floor.Add<Shape>(Primitive::Box, Vector3{400, 0.2f, 1000}, floorColor);
    const Image frame = Drawn();

    const render::WorldRenderer::Lighting light;
    const float up = light.towardLight.Normalized().y; // the floor's top faces straight up
    const float lit = light.ambient + (1 - light.ambient) * up;
    const float halfFov =
        render::CameraPose::kVerticalFovDegrees * 0.5f * std::numbers::pi_v<float> / 180;
    const auto expected = [&](float distance) {
        const float fog =
            std::clamp((distance - light.fogStart) / (light.fogEnd - light.fogStart), 0.0f, 1.0f);
        const auto channel = [&](float c, float sky) {
            return static_cast<std::uint8_t>(std::lround(255 * (c * lit * (1 - fog) + sky * fog)));
        };
        return Image::Rgba{channel(floorColor.r, light.sky.r), channel(floorColor.g, light.sky.g),
                           channel(floorColor.b, light.sky.b), 255};
    };
    // The row where the floor lies `distance` metres from the eye.
    const auto row = [&](float distance) {
        const float ahead = std::sqrt(distance * distance - eyeHeight * eyeHeight);
        const float below = (eyeHeight / ahead) / std::tan(halfFov) * (kHeight / 2.0f);
        return static_cast<int>(kHeight / 2.0f + below);
    };
    for (const float distance : {25.0f, 70.0f, 100.0f, 140.0f}) {
        SCOPED_TRACE(distance);
        const Image::Rgba seen = frame.At(kWidth / 2, row(distance));
        const Image::Rgba wanted = expected(distance);
        EXPECT_LT(render_testing::Distance(seen, wanted), 30)
            << int(seen.r) << "," << int(seen.g) << "," << int(seen.b) << " instead of "
            << int(wanted.r) << "," << int(wanted.g) << "," << int(wanted.b);
    }
}

} // namespace

// Shapes of one kind are drawn together: each still shows its own colour in its own place, with
// other kinds drawn between them in the same frame.
TEST_F(WorldDrawingTest, ManyShapesOfOneKindEachShowTheirOwnColourInTheirOwnPlace) {
    t->CreateObject("Main Camera");
    const engine::Color red{0.9f, 0.05f, 0.05f, 1}, green{0.05f, 0.9f, 0.05f, 1},
        blue{0.05f, 0.05f, 0.9f, 1};
    const struct {
        Primitive primitive;
        float x;
        engine::Color color;
        int channel; // the brightest of r, g, b
    } shapes[] = {
        {Primitive::Box, -4.5f, red, 0},     {Primitive::Cylinder, -3.0f, blue, 2},
        {Primitive::Box, -1.5f, green, 1},   {Primitive::Capsule, 0.0f, red, 0},
        {Primitive::Box, 1.5f, blue, 2},     {Primitive::Cylinder, 3.0f, green, 1},
        {Primitive::Capsule, 4.5f, blue, 2},
    };
    const float z = 12;
    for (const auto& s : shapes) {
        engine::SceneObject& object = t->CreateObject("Target");
        object.SetPosition({s.x, 0, z});
        object.Add<Shape>(s.primitive, Vector3{1, 1, 1}, s.color);
    }
    const Image frame = Drawn();
    const float focal = (kHeight / 2.0f) / std::tan(render::CameraPose::kVerticalFovDegrees * 0.5f *
                                                    std::numbers::pi_v<float> / 180);
    for (const auto& s : shapes) {
        SCOPED_TRACE(s.x);
        const int x = static_cast<int>(std::lround(kWidth / 2.0f + s.x / (z - 0.5f) * focal));
        const Image::Rgba p = frame.At(x, kHeight / 2);
        const int channels[] = {p.r, p.g, p.b};
        for (int c = 0; c < 3; ++c) {
            if (c != s.channel) {
                EXPECT_GT(channels[s.channel], channels[c] + 60)
                    << int(p.r) << "," << int(p.g) << "," << int(p.b);
            }
        }
    }
}

// A small shape deep in the fog shows the fog of its distance, as a floor's pixel there would.
TEST_F(WorldDrawingTest, ASmallShapeInTheFogShowsTheFogOfItsDistance) {
    t->CreateObject("Main Camera");
    const engine::Color color{0.9f, 0.05f, 0.05f, 1};
    engine::SceneObject& object = t->CreateObject("Target");
    object.Add<Shape>(Primitive::Box, Vector3{1, 1, 1}, color);
    const render::WorldRenderer::Lighting light;
    // Its near face, towards the camera, at 40 m (the fog's start), 70 m and 100 m.
    for (const float distance : {40.0f, 70.0f, 100.0f}) {
        SCOPED_TRACE(distance);
        object.SetPosition({0, 0, distance + 0.5f});
        const Image::Rgba centre = Centre();
        const float facing = std::max(-light.towardLight.Normalized().z, 0.0f);
        const float lit = light.ambient + (1 - light.ambient) * facing;
        const float fog =
            std::clamp((distance - light.fogStart) / (light.fogEnd - light.fogStart), 0.0f, 1.0f);
        const auto channel = [&](float c, float sky) {
            return static_cast<int>(std::lround(255 * (c * lit * (1 - fog) + sky * fog)));
        };
        EXPECT_NEAR(centre.r, channel(color.r, light.sky.r), 3);
        EXPECT_NEAR(centre.g, channel(color.g, light.sky.g), 3);
        EXPECT_NEAR(centre.b, channel(color.b, light.sky.b), 3);
    }
}

// What lies wholly outside the view is not handed to the renderer; what reaches into it, even
// from behind the camera or past the frame's edge, is, and shows where it reaches in.
TEST_F(WorldDrawingTest, OnlyWhatReachesIntoTheViewIsHandedToTheRenderer) {
    t->CreateObject("Main Camera"); // at the origin, looking along +z
    const float edge =
        5 *
        std::tan(render::CameraPose::kVerticalFovDegrees * 0.5f * std::numbers::pi_v<float> / 180) *
        kWidth / kHeight; // the frame's right edge, 5 m ahead
    const struct {
        const char* why;
        Vector3 position, size;
        bool handed;
        int redColumn; // a column of the middle row it shows in, or -1
    } cases[] = {
        {"ahead", {0, 0, 5}, {1, 1, 1}, true, kWidth / 2},
        {"behind the camera", {0, 0, -5}, {1, 1, 1}, false, -1},
        {"far to the left", {-20, 0, 5}, {1, 1, 1}, false, -1},
        {"high above", {0, 20, 5}, {1, 1, 1}, false, -1},
        {"beyond the far end", {0, 0, render::WorldRenderer::kFar + 10}, {1, 1, 1}, false, -1},
        {"its middle just past the right edge", {edge + 0.2f, 0, 5}, {1, 1, 1}, true, kWidth - 2},
        {"a long wall from behind the camera, aside",
         {3, 0, -15},
         {4, 1, 40},
         true,
         kWidth / 2 + 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        engine::SceneObject& object = t->CreateObject("Target");
        object.SetPosition(c.position);
        object.Add<Shape>(Primitive::Box, c.size, engine::Color{0.9f, 0.05f, 0.05f, 1});
        const Image frame = Drawn();
        const render::WorldRenderer::Counts& counts = frontEnd->World().LastCounts();
        EXPECT_EQ(counts.copies, c.handed ? 1 : 0);
        EXPECT_EQ(counts.unseen, c.handed ? 0 : 1);
        if (c.redColumn >= 0) { // a face turned aside from the light: red, however dark
            const Image::Rgba p = frame.At(c.redColumn, kHeight / 2);
            EXPECT_TRUE(p.r > p.g + 40 && p.r > p.b + 40)
                << int(p.r) << "," << int(p.g) << "," << int(p.b);
        }
        t->Destroy(object);
        t.Step();
    }
}
