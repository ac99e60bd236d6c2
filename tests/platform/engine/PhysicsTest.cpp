// The fixed physics step: bodies falling, pushed, resting and blocked; trigger entries from
// every kind of collider. Time is stepped by hand, one fixed step of 0.02 s per frame unless
// a test says otherwise.
#include "platform/engine/Physics.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/RigidBody.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::RigidBody;
using engine::SceneObject;
using engine::Vector3;
using testing_support::TestEngine;

constexpr float kStep = 0.02f;
constexpr float kG = -9.81f;

engine::BoxCollider& AddBox(SceneObject& o, Vector3 size, bool trigger = false) {
    auto& box = o.Add<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return box;
}

// Applies a force in each fixed step, as scene behaviours do before the physics runs.
struct Pusher : engine::ComponentOf<Pusher> {
    Vector3 force;
    std::optional<Vector3> at; // a world point, or the centre
    int steps = -1;            // how many steps to push; -1 for every step
    void OnFixedStep() override {
        if (steps == 0) return;
        if (steps > 0) --steps;
        auto* body = Get<RigidBody>();
        if (at) {
            body->AddForceAtPosition(force, *at);
        } else {
            body->AddForce(force);
        }
    }
};

// ---- bodies

TEST(PhysicsBodies, FreeFallGainsGravityTimesTheStepsTaken) {
    TestEngine t(1, 0.01); // two frames per fixed step
    auto& stone = t->CreateObject("stone");
    stone.SetPosition({0, 100, 0});
    auto& body = stone.Add<RigidBody>();

    t.Step(); // 0.01 s: no step due yet
    EXPECT_EQ(body.velocity, Vector3{});
    EXPECT_EQ(stone.Position().y, 100);
    t.Step(); // 0.02 s: the first step
    EXPECT_NEAR(body.velocity.y, kG * kStep, 1e-6);
    EXPECT_NEAR(stone.Position().y, 100 + kG * kStep * kStep, 1e-4);
    t.Step(); // 0.03 s: still one
    EXPECT_NEAR(body.velocity.y, kG * kStep, 1e-6);
    t.Step(97); // 1.00 s: fifty steps
    EXPECT_NEAR(body.velocity.y, kG * 1.0f, 1e-4);
    // Semi-implicit Euler: each step moves by the speed already gained in it.
    EXPECT_NEAR(stone.Position().y, 100 + kG * kStep * kStep * (50 * 51 / 2), 1e-3);
    EXPECT_EQ(body.velocity.x, 0);
    EXPECT_EQ(body.velocity.z, 0);
}

TEST(PhysicsBodies, GravityIsTheWorldsVector) {
    TestEngine t;
    t->Physics().gravity = {0, 0, 2};
    auto& body = t->CreateObject("leaf").Add<RigidBody>();
    t.Advance(1);
    EXPECT_NEAR(body.velocity.z, 2, 1e-4);
    EXPECT_EQ(body.velocity.y, 0);
}

// The floating crates push at their lift point: the body moves as if pushed at its centre,
// and its mass divides the effect. Floater example: floatHeight 2, waterLevel 0, body at rest,
// lift point at y = -1, so f = 1.5 and the force is -g * 1.5.
TEST(PhysicsBodies, AForceAtAPointActsLikeTheSameForceAtTheCentreDividedByMass) {
    for (float mass : {0.5f, 1.0f, 2.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        TestEngine t;
        const Vector3 lift = -1.5f * t->Physics().gravity;
        auto make = [&](const char* name, std::optional<Vector3> at) -> RigidBody& {
            auto& o = t->CreateObject(name);
            auto& body = o.Add<RigidBody>();
            body.mass = mass;
            auto& pusher = o.Add<Pusher>();
            pusher.force = lift;
            pusher.at = at;
            pusher.steps = 1;
            return body;
        };
        RigidBody& atPoint = make("crate", Vector3{0.3f, -1, 0.7f});
        RigidBody& atCentre = make("twin", std::nullopt);
        t.Step();
        const float expected = (kG + 9.81f * 1.5f / mass) * kStep;
        EXPECT_NEAR(atPoint.velocity.y, expected, 1e-5);
        EXPECT_EQ(atPoint.velocity, atCentre.velocity);
        EXPECT_EQ(atPoint.velocity.x, 0); // no spin, no sideways push
        EXPECT_EQ(atPoint.AccumulatedForce(), Vector3{});

        t.Step(); // the force lasted one step: only gravity now
        EXPECT_NEAR(atPoint.velocity.y, expected + kG * kStep, 1e-5);
    }
}

TEST(PhysicsBodies, GravityOffAndKinematicBodies) {
    TestEngine t;
    auto& drifter = t->CreateObject("drifter");
    auto& drifting = drifter.Add<RigidBody>();
    drifting.useGravity = false;
    drifting.velocity = {1, 0, 0};

    auto& lift = t->CreateObject("lift");
    lift.SetPosition({0, 5, 0});
    auto& moved = lift.Add<RigidBody>();
    moved.isKinematic = true;
    moved.velocity = {3, 0, 0};
    auto& push = lift.Add<Pusher>();
    push.force = {0, 100, 0};

    t.Advance(1);
    EXPECT_NEAR(drifter.Position().x, 1, 1e-4);
    EXPECT_EQ(drifter.Position().y, 0);
    EXPECT_EQ(drifting.velocity, (Vector3{1, 0, 0}));

    EXPECT_EQ(lift.Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(moved.velocity, (Vector3{3, 0, 0}));
    EXPECT_EQ(moved.AccumulatedForce(), Vector3{}); // gathered and dropped each step
}

TEST(PhysicsBodies, DragSlowsButNeverTurnsABodyAround) {
    struct Case {
        float drag;
        float speedAfterOneStep;
    };
    for (const Case& c : {Case{0.5f, 10 * (1 - 0.5f * kStep)}, Case{200, 0}}) {
        SCOPED_TRACE(c.drag);
        TestEngine t;
        auto& body = t->CreateObject("puck").Add<RigidBody>();
        body.useGravity = false;
        body.drag = c.drag;
        body.velocity = {10, 0, 0};
        t.Step();
        EXPECT_NEAR(body.velocity.x, c.speedAfterOneStep, 1e-5);
    }
}

TEST(PhysicsBodies, AMassOfZeroIsLoggedOnceAndItsForcesIgnored) {
    TestEngine t;
    auto& o = t->CreateObject("ghost");
    auto& body = o.Add<RigidBody>();
    body.mass = 0;
    o.Add<Pusher>().force = {0, 50, 0};
    t.Advance(0.1);
    EXPECT_EQ(t.Log().Count("rigid body on 'ghost' has mass 0; forces on it are ignored"), 1u);
    EXPECT_NEAR(body.velocity.y, kG * 0.1f, 1e-5); // gravity still acts, nothing is infinite
}

struct PhysicsGround : ::testing::Test {
    TestEngine t;
    SceneObject& floor = t->CreateObject("floor");
    SceneObject& crate = t->CreateObject("crate");
    RigidBody* body = nullptr;
    void SetUp() override {
        floor.SetPosition({0, -0.5f, 0}); // top face at y = 0
        AddBox(floor, {20, 1, 20});
        AddBox(crate, {1, 1, 1});
        body = &crate.Add<RigidBody>();
    }
};

TEST_F(PhysicsGround, ADroppedBodyLandsAndStaysOnTheBox) {
    crate.SetPosition({0, 3, 0});
    t.Advance(2);
    EXPECT_NEAR(crate.Position().y, 0.5f, 1e-4);
    EXPECT_EQ(body->velocity.y, 0);
    t.Advance(5); // resting: gravity pulls each step, the floor gives it back
    EXPECT_NEAR(crate.Position().y, 0.5f, 1e-4);
    EXPECT_EQ(body->velocity.y, 0);
}

TEST_F(PhysicsGround, ABodySlidingIntoAWallStopsAtItsFaceAndKeepsItsSidewaysSpeed) {
    auto& wall = t->CreateObject("wall");
    wall.SetPosition({3, 1, 0}); // face at x = 2.5
    AddBox(wall, {1, 4, 20});
    crate.SetPosition({0, 0.5f, 0});
    body->velocity = {5, 0, 1};
    t.Advance(1);
    EXPECT_NEAR(crate.Position().x, 2, 1e-4);
    EXPECT_NEAR(crate.Position().y, 0.5f, 1e-4);
    EXPECT_NEAR(crate.Position().z, 1, 1e-4);
    EXPECT_EQ(body->velocity.x, 0);
    EXPECT_EQ(body->velocity.z, 1);
}

TEST_F(PhysicsGround, ATriggerOrABoxUnderTheBodyDoesNotHoldItUp) {
    auto& mist = t->CreateObject("mist");
    mist.SetPosition({0, 1.5f, 0});
    AddBox(mist, {4, 1, 4}, /*trigger=*/true);
    auto& strap = crate.AddChild("strap");
    strap.SetLocalPosition({0, -0.6f, 0});
    AddBox(strap, {1, 0.5f, 1});
    crate.SetPosition({0, 3, 0});
    t.Advance(2);
    EXPECT_NEAR(crate.Position().y, 0.5f, 1e-4); // through the mist, on the floor
}

// ---- triggers

// Names every object reported to it.
struct Contacts : engine::ComponentOf<Contacts> {
    std::vector<std::string> seen;
    void OnTriggerContact(SceneObject& other) override { seen.push_back(other.Name()); }
};
using Names = std::vector<std::string>;

struct PhysicsTriggers : ::testing::Test {
    TestEngine t;
    SceneObject& zone = t->CreateObject("zone"); // spans -1..1 on every axis
    BoxCollider& zoneBox = AddBox(zone, {2, 2, 2}, /*trigger=*/true);
    Contacts& contacts = zone.Add<Contacts>();
    SceneObject& crate = t->CreateObject("crate");
    BoxCollider& crateBox = AddBox(crate, {1, 1, 1});
    void SetUp() override { crate.SetPosition({5, 0, 0}); }
};

TEST_F(PhysicsTriggers, AnEntryIsReportedOnceUntilTheColliderLeavesAndComesBack) {
    t.Step();
    EXPECT_EQ(contacts.seen, Names{});
    crate.SetPosition({1.51f, 0, 0}); // just outside
    t.Step();
    crate.SetPosition({1.5f, 0, 0}); // touching the face
    t.Step();
    EXPECT_EQ(contacts.seen, Names{});
    crate.SetPosition({1.49f, 0, 0}); // just inside
    t.Step();
    EXPECT_EQ(contacts.seen, Names{"crate"});
    crate.SetPosition({0, 0, 0});
    t.Step(20);
    EXPECT_EQ(contacts.seen, Names{"crate"});
    crate.SetPosition({0, 5, 0});
    t.Step();
    crate.SetPosition({0, 0.2f, 0});
    t.Step();
    EXPECT_EQ(contacts.seen, (Names{"crate", "crate"}));
}

TEST_F(PhysicsTriggers, EveryKindOfColliderIsReported) {
    auto& falling = t->CreateObject("falling");
    falling.SetPosition({0, 1.6f, 0});
    AddBox(falling, {1, 1, 1});
    falling.Add<RigidBody>(); // falls in within a few steps
    auto& other = t->CreateObject("other-trigger");
    other.SetPosition({5, 0, 5});
    AddBox(other, {1, 1, 1}, /*trigger=*/true);
    auto& holder = t->CreateObject("holder");
    holder.SetPosition({0, 0, -8});
    auto& hand = holder.AddChild("hand");
    hand.SetLocalPosition({0, 0, 20});
    AddBox(hand, {1, 1, 1});
    AddBox(zone, {0.5f, 0.5f, 0.5f}); // the zone's own second box is not a visitor

    t.Step();
    crate.SetPosition({0.5f, 0, 0}); // a plain box moved by code
    other.SetPosition({-0.5f, 0, 0});
    holder.SetPosition({0, 0, -20}); // the child comes along
    t.Advance(0.4);
    Names seen = contacts.seen;
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (Names{"crate", "falling", "hand", "other-trigger"}));
}

TEST_F(PhysicsTriggers, DisabledCollidersNeitherReportNorAreReported) {
    struct Case {
        const char* what;
        std::function<void(bool)> setOn;
    };
    const Case cases[] = {
        {"visitor's box", [&](bool on) { crateBox.SetEnabled(on); }},
        {"visitor hidden", [&](bool on) { crate.SetActive(on); }},
        {"trigger's box", [&](bool on) { zoneBox.SetEnabled(on); }},
        {"trigger hidden", [&](bool on) { zone.SetActive(on); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        crate.SetPosition({5, 0, 0});
        contacts.seen.clear();
        t.Step();
        c.setOn(false);
        crate.SetPosition({0, 0, 0});
        t.Step(5);
        EXPECT_EQ(contacts.seen, Names{});
        c.setOn(true); // switched on while inside: that is an entry
        t.Step(5);
        EXPECT_EQ(contacts.seen, Names{"crate"});
    }
}

TEST_F(PhysicsTriggers, AHandlerMayEnableAnotherTriggerWhichThenReports) {
    // A climbing trigger arms the ledge trigger beside it.
    struct Arm : engine::ComponentOf<Arm> {
        BoxCollider* target = nullptr;
        void OnTriggerContact(SceneObject&) override { target->SetEnabled(true); }
    };
    auto& ledge = t->CreateObject("ledge");
    ledge.SetPosition({2, 0, 0}); // overlaps the crate below, not the zone
    auto& ledgeBox = AddBox(ledge, {1, 1, 1}, /*trigger=*/true);
    ledgeBox.SetEnabled(false);
    auto& ledgeContacts = ledge.Add<Contacts>();
    zone.Add<Arm>().target = &ledgeBox;

    t.Step();
    crate.SetPosition({1.2f, 0, 0});
    t.Step();
    EXPECT_EQ(contacts.seen, Names{"crate"});
    EXPECT_TRUE(ledgeBox.IsActiveAndEnabled());
    EXPECT_EQ(ledgeContacts.seen, Names{}); // armed during this step's reports
    t.Step();
    EXPECT_EQ(ledgeContacts.seen, Names{"crate"});
    t.Step(5);
    EXPECT_EQ(contacts.seen, Names{"crate"});
    EXPECT_EQ(ledgeContacts.seen, Names{"crate"});
}

TEST_F(PhysicsTriggers, AThrowingHandlerIsLoggedAndTheOthersStillHearOfTheEntry) {
    struct Thrower : engine::ComponentOf<Thrower> {
        void OnTriggerContact(SceneObject&) override { throw std::runtime_error("slipped"); }
    };
    // The thrower comes first on its object, ahead of the listener.
    auto& pit = t->CreateObject("pit");
    AddBox(pit, {2, 2, 2}, /*trigger=*/true);
    pit.Add<Thrower>();
    auto& pitContacts = pit.Add<Contacts>();
    auto& body = t->CreateObject("stone").Add<RigidBody>();

    crate.SetPosition({0, 0, 0});
    t.Step();
    EXPECT_TRUE(t.Log().Contains("OnTriggerContact of 'pit' failed: slipped"));
    EXPECT_EQ(pitContacts.seen, (Names{"zone", "crate"}));
    EXPECT_EQ(contacts.seen, (Names{"crate", "pit"}));
    t.Step();
    EXPECT_NEAR(body.velocity.y, 2 * kG * kStep, 1e-5); // the physics goes on stepping
}

TEST_F(PhysicsTriggers, AHandlerThatDestroysTheVisitorEndsItsReports) {
    struct Crusher : engine::ComponentOf<Crusher> {
        void OnTriggerContact(SceneObject& other) override { Host().Destroy(other); }
    };
    auto& press = t->CreateObject("press");
    press.SetPosition({10, 0, 0});
    AddBox(press, {1, 1, 1}, /*trigger=*/true);
    press.Add<Crusher>();
    auto& pressContacts = press.Add<Contacts>();
    auto& scale = t->CreateObject("scale"); // touches the press, overlaps the crate
    scale.SetPosition({11, 0, 0});
    AddBox(scale, {1, 1, 1}, /*trigger=*/true);
    auto& scaleContacts = scale.Add<Contacts>();
    const engine::Ref<SceneObject> visitor(crate);

    crate.SetPosition({10.5f, 0, 0});
    t.Step();
    EXPECT_FALSE(visitor);
    EXPECT_EQ(pressContacts.seen, Names{}); // crushed before the listener's turn
    EXPECT_EQ(scaleContacts.seen, Names{}); // and gone before the next trigger's
    t.Step(3);
    EXPECT_EQ(scaleContacts.seen, Names{});
    EXPECT_EQ(contacts.seen, Names{});
}

TEST_F(PhysicsTriggers, NothingStepsAtTimeScaleZero) {
    auto& stone = t->CreateObject("stone");
    stone.SetPosition({0, 10, 0});
    auto& body = stone.Add<RigidBody>();
    t->Time().SetTimeScale(0);
    crate.SetPosition({0, 0, 0});
    t.Advance(1);
    EXPECT_EQ(contacts.seen, Names{});
    EXPECT_EQ(stone.Position().y, 10);
    EXPECT_EQ(body.velocity, Vector3{});
    t->Time().SetTimeScale(1);
    t.Step();
    EXPECT_EQ(contacts.seen, Names{"crate"});
    EXPECT_NEAR(body.velocity.y, kG * kStep, 1e-6);
}

} // namespace
