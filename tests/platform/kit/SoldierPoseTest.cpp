// A soldier's limbs as his behaviour moves him: still legs while he stands, swinging ones while
// he walks to an alert, arms raised to aim once alerted, a lean back after a hit that passes.
#include "platform/kit/SoldierPose.h"
#include "tests/platform/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using kit_testing::KitWorld;

// Puts a soldier with AI, pose and three limb objects on a floor, moves game time in 0.02 s frames
// and reads the pose's angles beside the limbs' own transforms. The AI and the damage component
// are what the tests act on; the pose is only read, so a passing check shows that it followed
// them. The limbs are assigned before the constructor's one step, so they are in place from the
// pose's first frame.
struct SoldierPoseTest : ::testing::Test, KitWorld {
    engine::SceneObject& soldier = MakeEnemy({0, 0, 0});
    kit::EnemyAI& ai = soldier.Add<kit::EnemyAI>();
    kit::SoldierPose& pose = soldier.Add<kit::SoldierPose>();
    engine::SceneObject& leftArm = soldier.AddChild("LeftArm");
    engine::SceneObject& leftLeg = soldier.AddChild("LeftLeg");
    engine::SceneObject& torso = soldier.AddChild("Torso");

    SoldierPoseTest() {
        Floor();
        pose.leftArm = leftArm;
        pose.leftLeg = leftLeg;
        pose.torso = torso;
        t.Step();
    }
    // The widest swing over `seconds`.
    float WidestSwing(double seconds) {
        // Takes the absolute value, so a swing either way counts and a leg passing through zero in
        // the last frame hides nothing.
        float widest = 0;
        for (double s = 0; s < seconds; s += 0.02) {
            t.Step();
            widest = std::max(widest, std::abs(pose.LegSwing()));
        }
        return widest;
    }
};

TEST_F(SoldierPoseTest, LegsSwingOnlyWhileHeWalksAndArmsComeUpOnceAlerted) {
    EXPECT_LT(WidestSwing(1), 0.5f) << "standing";
    EXPECT_NEAR(pose.ArmPitch(), 0, 1) << "arms hang";

    ai.Alert({0, 0, 20}); // heard from 20 m ahead: he walks there
    EXPECT_GT(WidestSwing(1.5), pose.strideDegrees * 0.6f) << "walking";
    EXPECT_NEAR(pose.ArmPitch(), pose.aimDegrees, 2) << "aiming";
    EXPECT_FLOAT_EQ(leftLeg.LocalRotation().x, engine::Quaternion::Euler(pose.LegSwing(), 0, 0).x)
        << "the leg object is posed";
}

TEST_F(SoldierPoseTest, AHitLeansHimBackForAMoment) {
    kit::EnemyHit hit;
    hit.damage = 10;
    soldier.Get<kit::EnemyDamage>()->ApplyDamage(hit);
    t.Step();
    EXPECT_LT(pose.Lean(), pose.flinchDegrees * 0.8f);
    // The extra 0.05 s is more than two frames, so rounding to whole frames cannot end the wait
    // early.
    t.Advance(pose.flinchSeconds + 0.05);
    EXPECT_FLOAT_EQ(pose.Lean(), 0);
}

} // namespace

TEST_F(SoldierPoseTest, HeSquatsBehindCoverAndStandsUpToPeek) {
    Box("Crate", {0, 0.6f, 12}, {1.5f, 1.2f, 1.5f});
    MakePlayer({0, 0, 25});
    const float hips = torso.LocalPosition().y;
    ai.Alert({0, 0.9f, 25});
    // Waits at most 300 frames, 6 s of game time, for him to reach the crate; the assertion below
    // catches a wait that ran out.
    for (int frame = 0; frame < 300 && !ai.IsCrouched(); ++frame)
        t.Step();
    ASSERT_TRUE(ai.IsCrouched());
    t.Advance(0.5);
    EXPECT_NEAR(pose.Squat(), 1, 0.01f);
    EXPECT_NEAR(torso.LocalPosition().y, hips - ai.CrouchDrop(), 0.01f);
    EXPECT_LT(leftLeg.LocalRotation().x, -0.5f) << "thighs forward";
    for (int frame = 0; frame < 300 && ai.IsCrouched(); ++frame)
        t.Step();
    t.Advance(0.5);
    EXPECT_NEAR(pose.Squat(), 0, 0.01f);
    EXPECT_NEAR(torso.LocalPosition().y, hips, 0.01f);
}
