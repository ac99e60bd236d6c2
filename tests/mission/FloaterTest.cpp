// The floating crate's lift in one fixed step, read back from the body's change of speed (the
// body's own gravity is off, so the lift alone moves it): force = mass x speed change / step.
#include "mission/Floater.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RigidBody.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;
using testing_support::TestEngine;

constexpr float kStep = 0.02f; // one fixed step per 0.02 s frame

TEST(FloaterTest, LiftsAgainstGravityByDepthDampedByUpwardSpeedAndNotFromFloatHeightUp) {
    struct Case {
        const char* name;
        float y;        // the object's height
        Vector3 offset; // lift point in its own axes
        Quaternion rotation;
        float upwardSpeed;
        float bounceDamp;
        float mass;
        Vector3 gravity;
        float expectedLift; // newtons, upward
    };
    const Quaternion level = Quaternion::Identity();
    const Vector3 earth{0, -9.81f, 0};
    const Case cases[] = {
        {"lift point 1 m deep: factor 1.5", -1, {}, level, 0, 0, 1, earth, 9.81f * 1.5f},
        {"a heavier body gets the same force", -1, {}, level, 0, 0, 4, earth, 9.81f * 1.5f},
        {"at the surface: factor 1", 0, {}, level, 0, 0, 1, earth, 9.81f},
        {"1 m up: factor 0.5", 1, {}, level, 0, 0, 1, earth, 9.81f * 0.5f},
        {"float height above the water: none", 2, {}, level, 0, 0, 1, earth, 0},
        {"higher still: none", 3, {}, level, 0, 0, 1, earth, 0},
        {"at float height while sinking: none", 2, {}, level, -1, 0.5f, 1, earth, 0},
        {"offset turned with the object",
         0,
         {0, 0, 1},
         Quaternion::Euler(90, 0, 0),
         0,
         0,
         1,
         earth,
         9.81f * 1.5f},
        {"rising at 1 m/s, damping 0.5", -1, {}, level, 1, 0.5f, 1, earth, 9.81f * 1.0f},
        {"the world's own gravity", -1, {}, level, 0, 0, 1, {0, -2, 0}, 2 * 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t;
        t->Physics().gravity = c.gravity;
        SceneObject& crate = t->CreateObject("Crate");
        crate.SetPosition({3, c.y, -2});
        crate.SetRotation(c.rotation);
        auto& body = crate.Add<engine::RigidBody>();
        body.useGravity = false;
        body.mass = c.mass;
        body.velocity = {0, c.upwardSpeed, 0};
        auto& floater = crate.Add<Floater>();
        floater.waterLevel = 0;
        floater.floatHeight = 2;
        floater.buoyancyCentreOffset = c.offset;
        floater.bounceDamp = c.bounceDamp;

        t.Step(); // starts; no fixed hook yet
        body.velocity = {0, c.upwardSpeed, 0};
        crate.SetPosition({3, c.y, -2});
        t.Step();
        const Vector3 lift = (body.velocity - Vector3{0, c.upwardSpeed, 0}) * (c.mass / kStep);
        EXPECT_NEAR(lift.y, c.expectedLift, 1e-3f);
        EXPECT_NEAR(lift.x, 0, 1e-5f);
        EXPECT_NEAR(lift.z, 0, 1e-5f);
    }
}

// A crate set up wrong floats nothing and says why, once.
TEST(FloaterTest, WithoutABodyOrWithAFloatHeightOfZeroNothingIsLiftedAndThatIsSaidOnce) {
    TestEngine t;
    SceneObject& loose = t->CreateObject("Loose");
    loose.SetPosition({0, -1, 0});
    loose.Add<Floater>().floatHeight = 2;
    SceneObject& flat = t->CreateObject("Flat");
    flat.SetPosition({0, -1, 0});
    auto& body = flat.Add<engine::RigidBody>();
    body.useGravity = false;
    flat.Add<Floater>(); // floatHeight left at 0
    t.Step(10);
    EXPECT_EQ(body.velocity, (Vector3{}));
    EXPECT_EQ(t.Log().Count("Floater on 'Loose': no rigid body to keep afloat"), 1u);
    EXPECT_EQ(t.Log().Count("Floater on 'Flat': floatHeight 0.000000 must be above 0; no lift"),
              1u);
}

} // namespace
