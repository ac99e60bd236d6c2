// The kit's simple enemy: it notices a player in sight (range, field of view, a line not
// blocked by a box) and not otherwise, chases on the ground and is stopped by boxes, and shoots
// at its rate with its hit chance drawn from the engine's seeded random source.
#include "tests/platform/kit/KitWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;
using kit::EnemyAI;
using kit::Player;
using kit_testing::KitWorld;

struct EnemyWorld : KitWorld {
    KitWorld::PlayerParts p;
    SceneObject* enemyObject = nullptr;
    EnemyAI* ai = nullptr;

    explicit EnemyWorld(Vector3 player, std::uint64_t seed = 1) : KitWorld(seed) {
        Floor();
        p = MakePlayer(player);
        enemyObject = &MakeEnemy({0, 0, 0}, 0); // faces +z
        ai = &enemyObject->Add<EnemyAI>();
        ai->sightRange = 30;
        ai->shootRange = 15;
        ai->fieldOfViewDegrees = 120;
        ai->fireInterval = 0.5f;
        ai->hitChance = 1;
        ai->damage = 10;
    }
};

TEST(EnemyNotice, SeesThePlayerInRangeAndFieldOfViewWithAClearLine) {
    struct Case {
        const char* what;
        Vector3 player;
        bool wall;
        bool notices;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 10}, false, true},
        {"ahead and aside, inside the field of view", {8, 0, 8}, false, true},
        {"behind", {0, 0, -10}, false, false},
        {"aside, outside the field of view", {10, 0, 2}, false, false},
        {"ahead, out of range", {0, 0, 31}, false, false},
        {"ahead, behind a wall", {0, 0, 10}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld w(c.player);
        if (c.wall) w.Box("Wall", {0, 1.5f, 5}, {4, 3, 0.5f});
        w.t.Step(2);
        EXPECT_EQ(w.ai->IsAlerted(), c.notices);
        EXPECT_EQ(w.ai->CanSee(*w.p.player), c.notices);
    }
}

TEST(EnemyNotice, AHitAlertsItToChaseEvenWithoutSeeing) {
    EnemyWorld w({0, 0, -10}); // behind it
    w.t.Step();
    ASSERT_FALSE(w.ai->IsAlerted());
    w.ai->Alert({0, 0, -10});
    w.t.Step();
    EXPECT_TRUE(w.ai->IsAlerted());
    EXPECT_TRUE(w.ai->CanSee(*w.p.player)); // once alert, the field of view no longer limits
    EXPECT_LT(w.enemyObject->Forward().z, -0.99f);
}

TEST(EnemyChase, WalksTowardsThePlayerUntilInShootingRange) {
    EnemyWorld w({0, 0, 25});
    w.ai->moveSpeed = 4;
    w.t.Step();
    ASSERT_EQ(w.ai->CurrentState(), EnemyAI::State::Chase);
    w.t.Advance(1);
    EXPECT_NEAR(w.enemyObject->Position().z, 4.08f, 1e-3f); // 51 frames at 4 m/s
    EXPECT_NEAR(w.enemyObject->Position().y, 0, 1e-4f);     // on the ground
    w.t.Advance(5);
    EXPECT_EQ(w.ai->CurrentState(), EnemyAI::State::Shoot);
    const float stood = w.enemyObject->Position().z;
    EXPECT_GE(Vector3::Distance(w.ai->EyePosition(), w.p.player->BodyCenter()), 14.5f);
    w.t.Advance(1);
    EXPECT_FLOAT_EQ(w.enemyObject->Position().z, stood); // stands to shoot
}

// Down, or taken out of the world while an offer is up, the player keeps his own view: an enemy
// on his way to him stops where he is rather than walking up to the body.
TEST(EnemyChase, HoldsWhereItStandsWhileThePlayerIsDownOrTakenOut) {
    const struct {
        const char* what;
        void (*takeOut)(EnemyWorld&);
    } cases[] = {
        {"down", [](EnemyWorld& w) { w.p.player->hitPoints = 0; }},
        {"taken out", [](EnemyWorld& w) { w.p.object->SetActive(false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld w({0, 0, 25});
        w.ai->moveSpeed = 4;
        w.t.Advance(1);
        ASSERT_EQ(w.ai->CurrentState(), EnemyAI::State::Chase);
        c.takeOut(w);
        w.t.Step();
        const Vector3 stood = w.enemyObject->Position();
        w.t.Advance(4);
        EXPECT_NEAR(Vector3::Distance(w.enemyObject->Position(), stood), 0, 1e-3f);
        EXPECT_EQ(w.ai->ShotsFired(), 0);
    }
}

TEST(EnemyChase, IsStoppedByABoxOnTheWay) {
    EnemyWorld w({0, 0, -20});
    w.Box("Wall", {0, 1.5f, -5}, {4, 3, 0.5f}); // near face at z = -4.75
    w.ai->Alert({0, 0, -20});                   // heard, not seen
    w.t.Advance(3);
    EXPECT_NEAR(w.enemyObject->Position().z, -4.75f + 0.3f, 1e-3f);
    EXPECT_EQ(w.ai->CurrentState(), EnemyAI::State::Chase);
}

TEST(EnemyShooting, ShootsOneIntervalAfterNoticingAndEveryIntervalAfter) {
    EnemyWorld w({0, 0, 10});
    w.t.Step(); // notices
    ASSERT_TRUE(w.ai->IsAlerted());
    Player& player = *w.p.player;
    w.t.Step(24); // 0.48 s
    EXPECT_EQ(w.ai->ShotsFired(), 0);
    w.t.Step(); // 0.50 s
    EXPECT_EQ(w.ai->ShotsFired(), 1);
    EXPECT_FLOAT_EQ(player.hitPoints, 90);
    EXPECT_EQ(player.LastAttacker(), w.enemyObject);
    w.t.Step(24);
    EXPECT_EQ(w.ai->ShotsFired(), 1);
    w.t.Step();
    EXPECT_EQ(w.ai->ShotsFired(), 2);

    w.t->Time().SetTimeScale(0);
    w.t.Advance(2);
    EXPECT_EQ(w.ai->ShotsFired(), 2);
}

TEST(EnemyShooting, HitsWithItsChanceFromTheSeededSource) {
    struct Case {
        float chance;
        int fewest;
        int most;
    };
    const Case cases[] = {{0, 0, 0}, {1, 100, 100}, {0.3f, 18, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chance);
        std::vector<int> hitsBySeed;
        for (std::uint64_t seed : {7u, 7u, 8u}) {
            EnemyWorld w({0, 0, 10}, seed);
            w.ai->hitChance = c.chance;
            w.ai->damage = 0.5f;
            w.ai->fireInterval = 0.02f; // a shot a frame
            w.t.Step(101);
            ASSERT_EQ(w.ai->ShotsFired(), 100);
            EXPECT_GE(w.ai->ShotsHit(), c.fewest);
            EXPECT_LE(w.ai->ShotsHit(), c.most);
            EXPECT_FLOAT_EQ(w.p.player->hitPoints, 100 - 0.5f * w.ai->ShotsHit());
            hitsBySeed.push_back(w.ai->ShotsHit());
        }
        EXPECT_EQ(hitsBySeed[0], hitsBySeed[1]); // the same seed repeats exactly
    }
}

TEST(EnemyShooting, StopsWhenThePlayerIsDeadOrGone) {
    EnemyWorld w({0, 0, 10});
    w.p.player->damageHook = [](Player&) {}; // no death routine in the way
    w.ai->damage = 60;
    w.t.Advance(1.02); // two shots: the second is lethal
    ASSERT_TRUE(w.p.player->IsDead());
    EXPECT_EQ(w.ai->ShotsFired(), 2);
    w.t.Advance(2);
    EXPECT_EQ(w.ai->ShotsFired(), 2);
}

} // namespace

// Word travels among enemies that cannot see the player: the one hit warns those near him, a
// shot landing near is heard, a neighbour falling in sight alerts; a wall hides the fall.
TEST(EnemyAlarm, HitsShotsAndFallsAlertThoseNearOrInSight) {
    struct Case {
        const char* what;
        bool wallBetween;
        Vector3 neighbour; // the player is 40 m behind everyone, out of sight
        bool alerted;
    };
    enum class Event { Hit, ShotLands, Falls };
    const std::pair<Event, Case> cases[] = {
        {Event::Hit, {"hit, neighbour 10 m away", false, {10, 0, 0}, true}},
        {Event::Hit, {"hit, neighbour 25 m away", false, {25, 0, 0}, false}},
        {Event::ShotLands, {"a shot lands 5 m from him", false, {5, 0, 0}, true}},
        {Event::ShotLands, {"a shot lands 20 m from him", false, {20, 0, 0}, false}},
        {Event::Falls, {"falls 20 m away in sight", false, {20, 0, 0}, true}},
        {Event::Falls, {"falls 20 m away behind a wall", true, {20, 0, 0}, false}},
    };
    for (const auto& [event, c] : cases) {
        SCOPED_TRACE(c.what);
        EnemyWorld w({0, 0, -40});
        SceneObject& other = w.MakeEnemy(c.neighbour, 0, "Neighbour");
        EnemyAI& neighbour = other.Add<EnemyAI>();
        if (c.wallBetween) w.Box("Wall", {c.neighbour.x / 2, 1.5f, 0}, {0.5f, 3, 6});
        w.t.Step();
        kit::EnemyHit hit;
        hit.attackerPosition = w.p.object->Position();
        hit.damage = event == Event::Falls ? 1000 : 10;
        switch (event) {
        case Event::Hit:
        case Event::Falls:
            w.enemyObject->Get<kit::EnemyDamage>()->ApplyDamage(hit);
            break;
        case Event::ShotLands:
            EnemyAI::ShotLanded(w.t.Engine(), {0, 0.5f, 0}, hit.attackerPosition);
            break;
        }
        w.t.Step();
        EXPECT_EQ(neighbour.IsAlerted(), c.alerted);
    }
}

TEST(EnemySpacing, BacksAwayFromAPlayerTooNearAndStepsAsideFromAnotherEnemy) {
    EnemyWorld w({0, 0, 3}); // in sight, nearer than he likes
    w.ai->fireInterval = 100;
    SceneObject& other = w.MakeEnemy({0.5f, 0, 0}, 0, "Neighbour");
    other.Add<EnemyAI>().fireInterval = 100;
    w.t.Advance(2);
    EXPECT_GT(Vector3::Distance(w.enemyObject->Position(), w.p.object->Position()), 5.0f);
    EXPECT_GT(Vector3::Distance(w.enemyObject->Position(), other.Position()), 1.2f);
}

namespace {

// A player at the origin, an enemy 20 m ahead of him facing him, and what stands between.
struct CoverWorld : KitWorld {
    KitWorld::PlayerParts p;
    SceneObject* enemyObject = nullptr;
    EnemyAI* ai = nullptr;

    CoverWorld() {
        Floor();
        p = MakePlayer({0, 0, 0});
        enemyObject = &MakeEnemy({0, 0, 20}, 180);
        ai = &enemyObject->Add<EnemyAI>();
        ai->hitChance = 0;
    }
    // Shot at by the player: a prop may hide one from the other already.
    void Alert() { ai->Alert(p.player->BodyCenter()); }
    // What the player's eye meets looking at the enemy this high above his feet, if anything.
    const SceneObject* SeenAt(float height) {
        const Vector3 eye = p.camera->Object().Position();
        const Vector3 aim = enemyObject->Position() + Vector3{0, height, 0};
        const auto hit = t->Physics().Raycast(eye, aim - eye, 40, p.object);
        return hit ? &hit->collider->Object() : nullptr;
    }
};

} // namespace

// Between him and the player: a low crate he hides behind crouched and stands up from to fire,
// a pillar he steps out from; either way, hidden the player's line to him ends on the prop.
TEST(EnemyCover, HidesBehindAPropBetweenHimAndThePlayerAndPeeksOutToFire) {
    struct Case {
        const char* what;
        Vector3 centre, size;
        bool stepsAside;
    };
    const Case cases[] = {
        {"a low crate", {0.5f, 0.6f, 12}, {1.5f, 1.2f, 1.5f}, false},
        {"a pillar", {-0.5f, 2, 11}, {0.8f, 4, 0.8f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverWorld w;
        SceneObject& prop = w.Box("Prop", c.centre, c.size);
        w.Alert();
        w.t.Step();
        ASSERT_EQ(w.ai->Cover(), prop.Get<engine::BoxCollider>());
        EXPECT_EQ(w.ai->CurrentState(), EnemyAI::State::TakeCover);

        w.t.Advance(3); // walked there and crouched
        ASSERT_EQ(w.ai->CurrentState(), EnemyAI::State::Hide);
        const Vector3 hidden = w.enemyObject->Position();
        EXPECT_GT(hidden.z, c.centre.z + c.size.z / 2); // on the far side
        EXPECT_LT(std::abs(hidden.x - c.centre.x * (hidden.z / c.centre.z)), 0.3f);
        EXPECT_TRUE(w.ai->IsCrouched());
        EXPECT_EQ(w.SeenAt(0.6f), &prop);
        EXPECT_NE(w.SeenAt(1.3f), w.enemyObject); // a shot at a standing man's chest misses
        EXPECT_FALSE(w.ai->CanSee(*w.p.player));

        int shots = w.ai->ShotsFired();
        bool peeked = false;
        for (int frame = 0; frame < 150 && !peeked; ++frame) {
            w.t.Step();
            peeked = w.ai->CurrentState() == EnemyAI::State::Shoot;
        }
        ASSERT_TRUE(peeked);
        EXPECT_FALSE(w.ai->IsCrouched());
        const float aside = Vector3::Distance(w.enemyObject->Position(), hidden);
        EXPECT_EQ(aside > 0.5f, c.stepsAside) << aside;
        w.t.Advance(1.4);
        EXPECT_GT(w.ai->ShotsFired(), shots);

        w.t.Advance(0.6); // back behind it
        EXPECT_EQ(w.ai->CurrentState(), EnemyAI::State::Hide);
        EXPECT_EQ(w.SeenAt(0.6f), &prop);
        EXPECT_GT(Vector3::Distance(w.enemyObject->Position(), w.p.object->Position()),
                  w.ai->keepDistance);
    }
}

TEST(EnemyCover, IgnoresWhatIsNoPropOrNotBetweenAndFightsInTheOpen) {
    struct Case {
        const char* what;
        Vector3 centre, size;
    };
    const Case cases[] = {
        {"a wall too wide to be a prop", {0, 1.5f, 12}, {20, 3, 0.5f}},
        {"a box too low to hide him", {0, 0.25f, 12}, {1.5f, 0.5f, 1.5f}},
        {"a crate behind him", {0, 0.75f, 23}, {1.5f, 1.5f, 1.5f}},
        {"a crate too near the player", {0, 0.75f, 3}, {1.5f, 1.5f, 1.5f}},
        {"a crate out of his reach", {12, 0.75f, 6}, {1.5f, 1.5f, 1.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverWorld w;
        w.Box("Prop", c.centre, c.size);
        w.Alert();
        w.t.Advance(1);
        EXPECT_EQ(w.ai->Cover(), nullptr);
        EXPECT_FALSE(w.ai->IsCrouched());
    }
}

TEST(EnemyCover, TwoEnemiesDoNotShareOneProp) {
    CoverWorld w;
    w.Box("Crate", {0, 0.75f, 12}, {1.5f, 1.5f, 1.5f});
    SceneObject& other = w.MakeEnemy({2, 0, 20}, 180, "Second");
    EnemyAI& second = other.Add<EnemyAI>();
    second.hitChance = 0;
    w.Alert();
    w.t.Advance(3);
    EXPECT_NE(w.ai->Cover(), nullptr);
    EXPECT_EQ(second.Cover(), nullptr);
    EXPECT_GT(Vector3::Distance(w.enemyObject->Position(), other.Position()), 1.2f);
}

// Two enemies shot at together hide behind two crates alike; where each crouches staggers his
// first hide, so they do not show themselves together, and so on after. Without the stagger they
// would peek in step.
TEST(EnemyCover, NeighboursWhoHideTogetherPeekOutAtTheirOwnTimes) {
    for (const float stagger : {0.6f, 0.0f}) {
        SCOPED_TRACE(stagger);
        CoverWorld w;
        w.enemyObject->SetPosition({-3, 0, 20});
        w.Box("West", {-3, 0.6f, 12}, {1.5f, 1.2f, 1.5f});
        w.Box("East", {3, 0.6f, 12}, {1.5f, 1.2f, 1.5f});
        EnemyAI& second = w.MakeEnemy({3, 0, 20}, 180, "Second").Add<EnemyAI>();
        second.hitChance = 0;
        w.ai->hideStagger = second.hideStagger = stagger;
        w.Alert();
        second.Alert(w.p.player->BodyCenter());
        int firstPeek[2] = {-1, -1};
        int apart = 0; // frames one shows himself while the other hides
        for (int frame = 0; frame < 600; ++frame) {
            w.t.Step();
            const bool out[2] = {w.ai->CurrentState() == EnemyAI::State::Shoot,
                                 second.CurrentState() == EnemyAI::State::Shoot};
            for (int i = 0; i < 2; ++i)
                if (out[i] && firstPeek[i] < 0) firstPeek[i] = frame;
            apart += out[0] != out[1] ? 1 : 0;
        }
        ASSERT_GE(firstPeek[0], 0);
        ASSERT_GE(firstPeek[1], 0);
        ASSERT_NE(w.ai->Cover(), second.Cover());
        if (stagger > 0) {
            EXPECT_GE(std::abs(firstPeek[0] - firstPeek[1]), 10) << "0.2 s or more apart";
            EXPECT_GE(apart, 60);
        } else {
            EXPECT_LE(std::abs(firstPeek[0] - firstPeek[1]), 2) << "in step";
        }
    }
}

TEST(EnemyCover, LeavesAPropThePlayerComesRoundAndHidesAgainOnItsFarSide) {
    CoverWorld w;
    SceneObject& crate = w.Box("Crate", {0, 0.75f, 12}, {1.5f, 1.5f, 1.5f});
    w.Alert();
    w.t.Advance(3);
    ASSERT_EQ(w.ai->CurrentState(), EnemyAI::State::Hide);
    w.p.object->SetPosition({10, 0, 12}); // now beside the crate, east of it
    for (int frame = 0; frame < 400 && w.enemyObject->Position().x > -1; ++frame)
        w.t.Step(); // he sees him at his next peek and goes round
    w.t.Advance(3);
    EXPECT_EQ(w.ai->Cover(), crate.Get<engine::BoxCollider>());
    EXPECT_LT(w.enemyObject->Position().x, -0.75f);
    EXPECT_NEAR(w.enemyObject->Position().z, 12, 0.5f);
}
