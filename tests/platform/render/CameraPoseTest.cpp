// The camera rule without a window: the first shown object named "Main Camera" or tagged
// "MainCamera", in the world's order; else the first hidden one; else the default view.
#include "tests/support/TestEngine.h"

#include "platform/render/CameraPose.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using render::CameraPose;
using testing_support::TestEngine;

// Builds small worlds in a test engine, asks CameraPose::Choose for the view and compares the
// result with values worked out by hand. The table test gives each case a new engine, so no camera
// is left over from the case before; it runs the builder, steps once and then reads the pose. The
// rotation test reads its pose straight after setting the transforms, with no step between.
TEST(CameraPoseTest, TheFirstShownCameraInTheWorldsOrderIsChosenElseTheFirstHiddenOne) {
    const struct {
        const char* why;
        std::function<void(TestEngine&)> build;
        bool fromCamera;
        float x; // the chosen camera's x position
    } cases[] = {
        {"no camera: the default view", [](TestEngine&) {}, false, 0},
        {"named",
         [](TestEngine& t) {
             t->CreateObject("Main Camera").SetPosition({1, 0, 0});
         },
         true, 1},
        {"tagged, under another name",
         [](TestEngine& t) {
             SceneObject& o = t->CreateObject("Eyes");
             o.SetTag("MainCamera");
             o.SetPosition({2, 0, 0});
         },
         true, 2},
        {"a near miss of the name is no camera",
         [](TestEngine& t) {
             t->CreateObject("main camera").SetPosition({3, 0, 0});
         },
         false, 0},
        {"the first of two",
         [](TestEngine& t) {
             t->CreateObject("Main Camera").SetPosition({4, 0, 0});
             t->CreateObject("Main Camera").SetPosition({5, 0, 0});
         },
         true, 4},
        {"a hidden one is passed over",
         [](TestEngine& t) {
             // This camera comes first in the world's order and is given no position, so choosing
             // it would not give the 6 expected.
             t->CreateObject("Main Camera").SetActive(false);
             t->CreateObject("Main Camera").SetPosition({6, 0, 0});
         },
         true, 6},
        {"only one, under a hidden player: the view stays where he fell",
         [](TestEngine& t) {
             SceneObject& player = t->CreateObject("Player");
             // The child has no offset of its own, so its x is the player's 8. Hiding the player
             // hides it as well, which leaves no shown camera and brings in the hidden one.
             player.AddChild("Main Camera");
             player.SetPosition({8, 0, 0});
             player.SetActive(false);
         },
         true, 8},

        {"a child of the player, where the player stands",
         [](TestEngine& t) {
             SceneObject& player = t->CreateObject("Player");
             // The offset is only upwards, so the x of 7 comes wholly from the parent, which is
             // moved after the child is attached.
             player.AddChild("Main Camera").SetLocalPosition({0, 1.6f, 0});
             player.SetPosition({7, 0, 0});
         },
         true, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TestEngine t;
        c.build(t);
        t.Step();
        const CameraPose pose = CameraPose::Choose(t.Engine());
        EXPECT_EQ(pose.fromCamera, c.fromCamera);
        // Without a camera the case's x is not used: the default view stands at x 0 and z -10.
        const Vector3 expected = c.fromCamera ? Vector3{c.x, 0, 0} : Vector3{0, 1.7f, -10};
        EXPECT_FLOAT_EQ(pose.position.x, expected.x);
        EXPECT_FLOAT_EQ(pose.position.z, expected.z);
    }
}

TEST(CameraPoseTest, TheCameraTurnsWithItsObjectAndItsParents) {
    TestEngine t;
    SceneObject& body = t->CreateObject("Player");
    SceneObject& eyes = body.AddChild("Main Camera");
    body.SetRotation(Quaternion::Euler(0, 90, 0));
    eyes.SetLocalRotation(Quaternion::Euler(-30, 0, 0));
    const CameraPose pose = CameraPose::Choose(t.Engine());
    // The child's pitch acts first and lifts (0, 0, 1) to (0, 0.5, 0.866); the parent's quarter
    // turn then carries z over to x, giving (0.866, 0.5, 0).
    const Vector3 forward = pose.rotation.Rotate({0, 0, 1});
    EXPECT_NEAR(forward.x, 0.866f, 1e-3f); // turned right, looking up
    EXPECT_NEAR(forward.y, 0.5f, 1e-3f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3f);
}

} // namespace
