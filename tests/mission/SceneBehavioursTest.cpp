// The small scene behaviours level designers place: body removal, the climbing trigger, the
// delayed reveal, the spinning object and the camera follow. Frames of 0.02 s, stepped by hand
// around each delay.
#include "mission/BodyRemove.h"
#include "mission/EdgeClimbTriggerActivate.h"
#include "mission/EnableAfterTime.h"
#include "mission/GameManager.h"
#include "mission/MoveCameraToCharacter.h"
#include "mission/RotateMe.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Engine.h"
#include "tests/mission/TwoModeWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using mission_testing::Near;
using testing_support::TestEngine;

// ---- BodyRemove

// The body appears at 0.02 s (its first frame) and is gone four seconds of game time later,
// whether or not a two-mode mission with its pain overlay is in the scene.
TEST(BodyRemoveTest, TheOverlayIsHiddenAtOnceAndTheBodyRemovedFourSecondsLater) {
    for (const bool withMission : {true, false}) {
        SCOPED_TRACE(withMission ? "with a GameManager" : "without a GameManager");
        TestEngine t;
        SceneObject& overlay = t->CreateObject("PainFade");
        if (withMission) t->CreateObject("GameManager").Add<GameManager>().painfade = overlay;
        SceneObject& body = t->CreateObject("EnemyBody");
        auto& remover = body.Add<BodyRemove>();
        const Ref<SceneObject> gone(body);

        t.Step();
        EXPECT_EQ(overlay.ActiveSelf(), !withMission);
        EXPECT_EQ(remover.gm.Get() != nullptr, withMission);
        t->Time().SetTimeScale(0); // a paused game holds the body
        t.Advance(10);
        t->Time().SetTimeScale(1);
        t.Advance(3.98);
        EXPECT_TRUE(gone);
        t.Step();
        EXPECT_FALSE(gone);
    }
}

// ---- EdgeClimbTriggerActivate

// A disabled climbing box is switched on by whatever collider enters the trigger volume.
TEST(EdgeClimbTriggerActivateTest, AnyColliderEnteringTheVolumeSwitchesTheClimbingBoxOn) {
    struct Case {
        const char* name;
        const char* tag;
        bool isTrigger;
    };
    const Case cases[] = {
        {"Player", "Player", false},
        {"Crate", "Untagged", false},
        {"Pickup", "Untagged", true}, // another trigger volume counts too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& edge = t->CreateObject("Edge");
        auto& volume = edge.Add<engine::BoxCollider>();
        volume.isTrigger = true;
        auto& arm = edge.Add<EdgeClimbTriggerActivate>();
        SceneObject& wall = t->CreateObject("ClimbWall");
        wall.SetPosition({0, 0, 20});
        auto& climb = wall.Add<engine::BoxCollider>();
        climb.SetEnabled(false);
        arm.triggerToActivate = climb;

        SceneObject& visitor = t->CreateObject(c.name);
        visitor.SetTag(c.tag);
        visitor.SetPosition({5, 0, 0});
        visitor.Add<engine::BoxCollider>().isTrigger = c.isTrigger;
        t.Step(2);
        EXPECT_FALSE(climb.Enabled());

        visitor.SetPosition({0.5f, 0, 0});
        t.Step();
        EXPECT_TRUE(climb.Enabled());
        visitor.SetPosition({5, 0, 0}); // leaving changes nothing
        t.Step();
        EXPECT_TRUE(climb.Enabled());
    }
}

TEST(EdgeClimbTriggerActivateTest, WithoutAClimbingBoxAnEntrySaysSo) {
    TestEngine t;
    SceneObject& edge = t->CreateObject("Edge");
    edge.Add<engine::BoxCollider>().isTrigger = true;
    edge.Add<EdgeClimbTriggerActivate>();
    t->CreateObject("Crate").Add<engine::BoxCollider>();
    t.Step();
    EXPECT_TRUE(t.Log().Contains("EdgeClimbTriggerActivate on 'Edge': no 'triggerToActivate'"));
}

// ---- EnableAfterTime

// Shown at 0 s and again at 1 s: two reveals, at 3 s and at 4 s. The test hides the revealed
// object in between, so the second reveal shows.
TEST(EnableAfterTimeTest, EachShowingRevealsTheObjectThreeSecondsLater) {
    TestEngine t;
    SceneObject& secret = t->CreateObject("Secret");
    secret.SetActive(false);
    SceneObject& door = t->CreateObject("Door");
    door.Add<EnableAfterTime>().obj = secret;
    t.Advance(1);
    door.SetActive(false);
    door.SetActive(true);

    t.Advance(1.98);
    EXPECT_FALSE(secret.ActiveSelf());
    t.Step(); // 3 s
    EXPECT_TRUE(secret.ActiveSelf());
    secret.SetActive(false);
    t.Advance(0.98);
    EXPECT_FALSE(secret.ActiveSelf());
    t.Step(); // 4 s
    EXPECT_TRUE(secret.ActiveSelf());
    t.Advance(5);
    EXPECT_FALSE(t.Log().Contains("EnableAfterTime"));
}

TEST(EnableAfterTimeTest, WithoutAnObjectTheRevealSaysSo) {
    TestEngine t;
    t->CreateObject("Door").Add<EnableAfterTime>();
    t.Advance(3);
    EXPECT_TRUE(t.Log().Contains("EnableAfterTime on 'Door': no 'obj' to show"));
}

// ---- RotateMe

// Turns are about the object's own axes: an object lying on its side spins about its own y
// axis, which then points along the world's z axis.
TEST(RotateMeTest, TurnsAboutItsOwnAxesAtItsSpeedsOnGameTime) {
    struct Case {
        const char* name;
        Quaternion start;
        Vector3 speeds;
        float timeScale;
        double seconds;
        Vector3 forward; // where its own z axis then points
    };
    const Quaternion upright = Quaternion::Identity();
    const Quaternion onItsSide = Quaternion::Euler(90, 0, 0); // own z points down
    const float half = 0.70710678f;
    const Case cases[] = {
        {"quarter turn in a second", upright, {0, 90, 0}, 1, 1.0, {1, 0, 0}},
        {"eighth turn in half a second", upright, {0, 90, 0}, 1, 0.5, {half, 0, half}},
        {"frozen at time scale 0", upright, {0, 90, 0}, 0, 1.0, {0, 0, 1}},
        {"half speed at time scale 0.5", upright, {0, 90, 0}, 0.5f, 1.0, {half, 0, half}},
        {"about its own y axis", onItsSide, {0, 90, 0}, 1, 1.0, {1, 0, 0}},
        {"about its own x axis", upright, {-90, 0, 0}, 1, 1.0, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        SceneObject& o = t->CreateObject("Pickup");
        o.SetRotation(c.start);
        auto& spin = o.Add<RotateMe>();
        spin.speedX = c.speeds.x;
        spin.speedY = c.speeds.y;
        spin.speedZ = c.speeds.z;
        t->Time().SetTimeScale(c.timeScale);
        t.Advance(c.seconds);
        EXPECT_TRUE(Near(o.Forward(), c.forward));
    }
}

// ---- MoveCameraToCharacter

TEST(MoveCameraToCharacterTest, FollowsTheTargetsWorldPositionEveryFrameAndKeepsItsRotation) {
    TestEngine t;
    SceneObject& rig = t->CreateObject("Rig");
    rig.SetPosition({5, 2, 0});
    SceneObject& character = rig.AddChild("Character");
    character.SetLocalPosition({1, 0, 0});
    character.SetRotation(Quaternion::Euler(0, 45, 0));
    SceneObject& camera = t->CreateObject("CameraRig");
    const Quaternion view = Quaternion::Euler(20, -30, 0);
    camera.SetRotation(view);
    camera.Add<MoveCameraToCharacter>().Target = character;

    t.Step();
    EXPECT_TRUE(Near(camera.Position(), {6, 2, 0}));
    rig.SetPosition({-3, 0, 7});
    t.Step();
    EXPECT_TRUE(Near(camera.Position(), {-2, 0, 7}));
    EXPECT_TRUE(Near(camera.Forward(), view.Rotate({0, 0, 1})));
}

TEST(MoveCameraToCharacterTest, WithoutATargetItStaysAndSaysSoOnce) {
    TestEngine t;
    SceneObject& camera = t->CreateObject("CameraRig");
    camera.SetPosition({1, 2, 3});
    camera.Add<MoveCameraToCharacter>();
    t.Step(10);
    EXPECT_TRUE(Near(camera.Position(), {1, 2, 3}));
    EXPECT_EQ(t.Log().Count("MoveCameraToCharacter on 'CameraRig': no 'Target' to follow"), 1u);
}

} // namespace
