// Each primitive drawn where it stands, lit and fogged, and what is not shown not drawn: one
// red shape at a time in front of the camera, read back at the centre of the frame. Skipped
// without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/engine/Shape.h"

#include <gtest/gtest.h>

#include <functional>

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

} // namespace
