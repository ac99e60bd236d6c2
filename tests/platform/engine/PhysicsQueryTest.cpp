// The physics queries the shooter kit uses: hitscan rays against turned boxes, box overlaps,
// and a player-sized box moved against walls and floors.
#include "platform/engine/BoxCollider.h"
#include "platform/engine/Physics.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using engine::BoxCollider;
using engine::SceneObject;
using engine::Vector3;
using testing_support::TestEngine;

// Returns an AssertionResult instead of a bool so that a failure prints both points. The tolerance
// is a distance, not a limit for each coordinate.
testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

struct PhysicsQueries : ::testing::Test {
    TestEngine t;
    // Taken from t, so it must be declared after it.
    engine::Physics& physics = t->Physics();
    // Places a box by its centre in world coordinates, also under a parent: the lid is given y = 3
    // and spans 2..4 wherever its parent stands. Size is the full edge length, unlike the half
    // sizes the overlap and move queries take.
    SceneObject& Box(std::string name, Vector3 at, Vector3 size, bool trigger = false,
                     SceneObject* parent = nullptr) {
        SceneObject& o = parent ? parent->AddChild(std::move(name)) : t->CreateObject(name);
        o.SetPosition(at);
        auto& box = o.Add<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    // Shortens a raycast to the name of the object hit, with an empty string for a miss.
    std::string HitName(Vector3 origin, Vector3 direction, float maxDistance,
                        const SceneObject* ignore = nullptr) {
        auto hit = physics.Raycast(origin, direction, maxDistance, ignore);
        return hit ? hit->collider->Object().Name() : "";
    }
};

// ---- rays

struct PhysicsRaycast : PhysicsQueries {
    SceneObject& mist = Box("mist", {2, 0, 0}, {2, 2, 2}, /*trigger=*/true); // x 1..3
    SceneObject& crate = Box("crate", {5, 0, 0}, {2, 2, 2});                 // x 4..6
    // A child of the crate, so the crate must be declared before it. It is there to show that
    // ignoring or destroying the crate covers its children.
    SceneObject& lid = Box("lid", {5, 3, 0}, {2, 2, 2}, false, &crate);      // y 2..4
    SceneObject& wall = Box("wall", {10, 0, 0}, {2, 10, 10});                // x 9..11
};

TEST_F(PhysicsRaycast, HitsTheNearestSolidBoxWithinReach) {
    struct Case {
        const char* what;
        Vector3 origin, direction;
        float maxDistance;
        const char* ignore;
        const char* hit; // "" for a miss
        float distance;
        Vector3 normal;
    };
    // Distances are in world units from the origin to the face: the crate's near face is at x = 4,
    // so a reach of 4 hits and 3.999 misses. A direction of length 2 still gives 4, as its length
    // is not used. A ray that starts inside the crate at x = 5 does not hit it and goes on to the
    // wall's face at 9, again 4 away.
    const Case cases[] = {
        {"nearest, through the trigger", {0, 0, 0}, {1, 0, 0}, 100, "", "crate", 4, {-1, 0, 0}},
        {"just short of reach", {0, 0, 0}, {1, 0, 0}, 3.999f, "", "", 0, {}},
        {"at the edge of reach", {0, 0, 0}, {1, 0, 0}, 4, "", "crate", 4, {-1, 0, 0}},
        {"direction of any length", {0, 0, 0}, {2, 0, 0}, 100, "", "crate", 4, {-1, 0, 0}},
        {"ignoring the crate", {0, 0, 0}, {1, 0, 0}, 100, "crate", "wall", 9, {-1, 0, 0}},
        {"the lid", {0, 3, 0}, {1, 0, 0}, 100, "", "lid", 4, {-1, 0, 0}},
        {"ignoring the crate skips its lid",
         {0, 3, 0},
         {1, 0, 0},
         100,
         "crate",
         "wall",
         9,
         {-1, 0, 0}},
        {"from the far side", {20, 0, 0}, {-1, 0, 0}, 100, "", "wall", 9, {1, 0, 0}},
        {"from below", {5, -5, 0}, {0, 1, 0}, 100, "", "crate", 4, {0, -1, 0}},
        {"from inside the crate", {5, 0, 0}, {1, 0, 0}, 100, "", "wall", 4, {-1, 0, 0}},
        {"past everything", {0, 20, 0}, {1, 0, 0}, 100, "", "", 0, {}},
        {"away from everything", {0, 0, 0}, {-1, 0, 0}, 100, "", "", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty name means that nothing is ignored, so the lookup is skipped and null is
        // passed.
        const SceneObject* ignore = *c.ignore ? t->FindObject(c.ignore) : nullptr;
        auto hit = physics.Raycast(c.origin, c.direction, c.maxDistance, ignore);
        ASSERT_EQ(hit ? hit->collider->Object().Name() : "", c.hit);
        // A miss has no distance, normal or point to compare.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4);
        EXPECT_TRUE(Near(hit->normal, c.normal));
        EXPECT_TRUE(Near(hit->point, c.origin + c.direction.Normalized() * c.distance));
    }
}

TEST_F(PhysicsRaycast, MeetsATurnedBoxOnItsOwnFaces) {
    // The crate turned an eighth about y stands as a diamond: |x - 5| + |z| <= sqrt(2).
    crate.SetRotation(engine::Quaternion::AxisAngle({0, 1, 0}, 45));
    const float root2 = std::sqrt(2.0f);

    // At z = 0.5 the diamond reaches from x = 5 - (sqrt(2) - 0.5), about 4.086. The ray starts at
    // x = 0, so that is also the distance.
    auto hit = physics.Raycast({0, 0, 0.5f}, {1, 0, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->collider->Object(), &crate);
    EXPECT_NEAR(hit->distance, 5.5f - root2, 1e-4); // its bounds would say 5 - sqrt(2)
    EXPECT_TRUE(Near(hit->normal, Vector3{-1, 0, 1} / root2));

    // Through a corner of its bounds, parallel to a face and clear of it.
    EXPECT_EQ(HitName({0, 0, -2.6f}, {1, 0, 1}, 100), "");
}

TEST_F(PhysicsRaycast, SwitchedOffHiddenAndDestroyedBoxesAreNotHit) {
    struct Case {
        const char* what;
        std::function<void()> apply;
    };
    const Case cases[] = {
        {"box switched off", [&] { crate.Get<BoxCollider>()->SetEnabled(false); }},
        {"object hidden", [&] { crate.SetActive(false); }},
        {"object destroyed this frame", [&] { t->Destroy(crate); }},
    };
    // Tells after each case whether the crate still exists, which the plain reference cannot.
    const engine::Ref<SceneObject> standing(crate);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure that the case before was fully undone; otherwise the next one would find the
        // wall for the wrong reason.
        ASSERT_EQ(HitName({0, 0, 0}, {1, 0, 0}, 100), "crate");
        c.apply();
        EXPECT_EQ(HitName({0, 0, 0}, {1, 0, 0}, 100), "wall"); // at once, not next frame
        t.Step();
        EXPECT_EQ(HitName({0, 0, 0}, {1, 0, 0}, 100), "wall");
        // The destroying case has to come last: after its Step the crate reference must not be
        // used again.
        if (!standing) break;
        // Undoes both ways of switching off, whichever the case used.
        crate.Get<BoxCollider>()->SetEnabled(true);
        crate.SetActive(true);
    }
    EXPECT_EQ(physics.ColliderCount(), 2u); // the mist and the wall; the lid went with the crate
}

TEST_F(PhysicsRaycast, AZeroDirectionHitsNothingAndSaysSo) {
    EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, 100));
    EXPECT_TRUE(t.Log().Contains("raycast with a zero direction hits nothing"));
}

// ---- overlap

TEST_F(PhysicsQueries, OverlapBoxFindsSolidBoxesThatReallyOverlap) {
    Box("crate", {5, 0, 0}, {2, 2, 2});
    Box("mist", {3, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    auto& player = Box("player", {3, 0, 0}, {1, 2, 1});
    // The query box has half sizes of 0.5, so it ends at x + 0.5 and the crate begins at x = 4.
    // With x = 3.5 the faces only touch, which does not count; with 3.51 they overlap by 0.01.
    auto names = [&](float x, const SceneObject* ignore) {
        std::vector<std::string> found;
        for (BoxCollider* c : physics.OverlapBox({x, 0, 0}, {0.5f, 0.5f, 0.5f}, ignore))
            found.push_back(c->Object().Name());
        return found;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(3.5f, &player), Names{});                     // touching the crate's face
    EXPECT_EQ(names(3.51f, &player), Names{"crate"});             // just into it
    EXPECT_EQ(names(3.51f, nullptr), (Names{"crate", "player"})); // the mist never
}

// ---- moving a box

struct PhysicsMoveBox : PhysicsQueries {
    // Half sizes, so a player standing on the floor at y = 0 has its centre at y = 0.9.
    const Vector3 half{0.4f, 0.9f, 0.4f}; // a standing player
    void SetUp() override {
        Box("floor", {0, -0.5f, 0}, {10, 1, 10});                // x -5..5, top at 0
        // Meets the first floor at x = 5 with a top 0.00001 higher, to see that such a seam does
        // not stop a walking box.
        Box("floor-lip", {10, -0.5f + 1e-5f, 0}, {10, 1, 10});   // x 5..15, a hair higher
        Box("wall", {0, 1.5f, 3}, {20, 3, 1});                   // z 2.5..3.5
        Box("pane", {0, 1.5f, -3}, {20, 3, 0.1f});               // z -3.05..-2.95
        Box("mist", {0, 1, 1.5f}, {20, 2, 1}, /*trigger=*/true); // across the way to the wall
        Box("beam", {-3, 4, 0}, {2, 1, 2});                      // underside at y = 3.5
    }
};

TEST_F(PhysicsMoveBox, SlidesAlongWallsAndLandsOnFloors) {
    struct Case {
        const char* what;
        Vector3 from, delta;
        const char* ignore;
        Vector3 to;
        bool grounded;
    };
    // Where a move is blocked, the box stops with its face at the obstacle: the wall at z = 2.5
    // less 0.4 gives 2.1, the beam at y = 3.5 less 0.9 gives 2.6. The other axes keep their full
    // movement. Grounded means that a downward move was stopped, so sliding level along the wall
    // is not grounded even at floor height. Walking off the edge ends at x = 15.8, where the box
    // begins at 15.4, past the floor's end at 15, so it falls the whole 0.5.
    const Case cases[] = {
        {"lands", {0, 2, 0}, {0, -3, 0}, "", {0, 0.9f, 0}, true},
        {"falls short of the floor", {0, 2, 0}, {0, -1, 0}, "", {0, 1, 0}, false},
        {"stands on the floor", {0, 0.9f, 0}, {0, -0.01f, 0}, "", {0, 0.9f, 0}, true},
        {"bumps into a beam above", {-3, 0.9f, 0}, {0, 3, 0}, "", {-3, 2.6f, 0}, false},
        {"jumps off the floor", {0, 0.9f, 0}, {0, 0.5f, 0}, "", {0, 1.4f, 0}, false},
        {"slides along the wall", {0, 0.9f, 0}, {1, 0, 3}, "", {1, 0.9f, 2.1f}, false},
        {"slides and lands", {0, 1.5f, 0}, {-1, -1, 3}, "", {-1, 0.9f, 2.1f}, true},
        {"does not pass through a thin pane",
         {0, 0.9f, 0},
         {0, 0, -10},
         "",
         {0, 0.9f, -2.55f},
         false},
        {"walks over a hairline step",
         {4.5f, 0.9f, 0},
         {0.8f, -0.01f, 0},
         "",
         {5.3f, 0.9f, 0},
         true},
        {"walks through what it ignores", {0, 0.9f, 0}, {0, 0, 3}, "wall", {0, 0.9f, 3}, false},
        {"walks off the edge", {14.8f, 0.9f, 0}, {1, -0.5f, 0}, "", {15.8f, 0.4f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SceneObject* ignore = *c.ignore ? t->FindObject(c.ignore) : nullptr;
        // Starts as the opposite of what is expected, so the check fails if MoveBox does not set
        // it.
        bool grounded = !c.grounded;
        const Vector3 to = physics.MoveBox(c.from, half, c.delta, grounded, ignore);
        EXPECT_TRUE(Near(to, c.to, 2e-4f));
        EXPECT_EQ(grounded, c.grounded);
    }
}

} // namespace
