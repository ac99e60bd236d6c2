// Smooth mouse look on the parent of the camera: look movement turns the player's body about
// the vertical and the camera's parent up and down, easing there; switched off it ignores the
// look and drops what came meanwhile; a paused or frozen game does not turn.
#include "tests/platform/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Vector3;
using kit::MouseLook;
using kit_testing::KitWorld;
using kit_testing::Near;

float YawOf(Vector3 forward) {
    return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f;
}

struct MouseLookTest : ::testing::Test, KitWorld {
    PlayerParts p = MakePlayer();
    MouseLook& look = *p.look;

    MouseLookTest() {
        Floor();
        look.sensitivity = 0.5f; // degrees per unit
        t.Step();
    }
    Vector3 CameraForward() const { return p.camera->Object().Forward(); }
};

TEST_F(MouseLookTest, TurnsTheBodyAndTiltsTheCameraParent) {
    p.input->AddLook(60, 20); // 30 degrees right, 10 up
    t.Step();
    EXPECT_NEAR(YawOf(p.object->Forward()), 30, 1e-3f);
    EXPECT_NEAR(look.Pitch(), -10, 1e-3f);
    EXPECT_NEAR(CameraForward().y, std::sin(10 * 3.14159265f / 180), 1e-4f);
    EXPECT_NEAR(p.object->Forward().y, 0, 1e-5f); // the body stays upright
}

TEST_F(MouseLookTest, KeepsATurnGivenByOthersAndLimitsThePitch) {
    p.object->SetRotation(engine::Quaternion::Euler(0, 90, 0)); // a spawn point's turn
    p.input->AddLook(20, -1000);
    t.Step();
    EXPECT_NEAR(YawOf(p.object->Forward()), 100, 1e-3f);
    EXPECT_FLOAT_EQ(look.Pitch(), look.maxPitch);
}

TEST_F(MouseLookTest, EasesTowardsTheAskedAngle) {
    look.smoothing = 10;
    p.input->AddLook(90, 0); // 45 degrees
    t.Step();
    const float first = YawOf(p.object->Forward());
    EXPECT_GT(first, 1);
    EXPECT_LT(first, 45);
    t.Advance(1);
    EXPECT_NEAR(YawOf(p.object->Forward()), 45, 0.01f);
    EXPECT_FLOAT_EQ(look.TargetYaw(), 45);
}

TEST_F(MouseLookTest, SwitchedOffItIgnoresTheLookAndDropsItWhenSwitchedOn) {
    look.SetEnabled(false);
    p.input->AddLook(60, 0);
    t.Step(3);
    EXPECT_NEAR(YawOf(p.object->Forward()), 0, 1e-4f);

    look.SetEnabled(true);
    t.Step();
    EXPECT_NEAR(YawOf(p.object->Forward()), 0, 1e-4f);
    p.input->AddLook(20, 0);
    t.Step();
    EXPECT_NEAR(YawOf(p.object->Forward()), 10, 1e-3f);
}

TEST_F(MouseLookTest, APausedOrFrozenGameDoesNotTurn) {
    p.player->paused = true;
    p.input->AddLook(60, 0);
    t.Step();
    p.player->paused = false;
    t->Time().SetTimeScale(0);
    p.input->AddLook(60, 0);
    t.Step();
    t->Time().SetTimeScale(1);
    t.Step();
    EXPECT_NEAR(YawOf(p.object->Forward()), 0, 1e-4f);
}

} // namespace
