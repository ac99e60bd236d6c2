// The enemy damage operation and its hook point: the order of alert, game hook, the kit's own
// rule and its finishing (death event, replacement body), a hook that handles the hit itself,
// the multiplied sneak attack for a melee hit from behind, the start hook, and template copies.
#include "tests/platform/kit/KitWorld.h"

#include "platform/engine/ImageWidget.h"
#include "platform/engine/RigidBody.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;
using kit::EnemyAI;
using kit::EnemyDamage;
using kit::EnemyHit;
using kit_testing::KitWorld;
using kit_testing::Near;

// A hit from `from`, aimed at the enemy standing at the origin.
EnemyHit HitFrom(Vector3 from, float damage, bool melee = false) {
    // Damage, origin and the melee flag come from the caller and the rest is fixed, so tests
    // differ in just those three. The direction is the unit vector from the attacker to the
    // origin: from {0, 0, 10} it is {0, 0, -1}.
    EnemyHit hit;
    hit.damage = damage;
    hit.attackerPosition = from;
    hit.attackDirection = (Vector3{} - from).Normalized();
    hit.fromPlayer = true;
    hit.melee = melee;
    hit.bodyForce = 30;
    return hit;
}

// No player is made in this world, so an enemy that turns out alerted was alerted by the hit and
// not by sight.
struct EnemyDamageTest : ::testing::Test, KitWorld {
    SceneObject* bodyTemplate = nullptr;
    SceneObject* enemyObject = nullptr;
    EnemyDamage* enemyPart = nullptr;
    EnemyAI* aiPart = nullptr;

    EnemyDamageTest() {
        // The lambda sets bodyTemplate while the scene is built, so loading and the frame after it
        // must come before deadBody is assigned below; earlier the pointer is still null.
        t->RegisterScene("Mission", [this](engine::SceneBuild& b) {
            bodyTemplate = &b.Template("Body");
            auto& rigid = bodyTemplate->Add<engine::RigidBody>();
            rigid.mass = 2;
            // Without gravity the body's velocity is just what the killing hit gave it, which lets
            // a test compare it exactly.
            rigid.useGravity = false;
        });
        t->LoadScene("Mission");
        t.Step();
        Floor();
        enemyObject = &MakeEnemy({0, 0, 0}, 0); // faces +z
        enemyPart = enemyObject->Get<EnemyDamage>();
        aiPart = &enemyObject->Add<EnemyAI>();
        enemyPart->deadBody = bodyTemplate;
        enemyPart->onDeath.Bind(AddRecorder(t->CreateObject("Events"), "event"), "OnEnemyDeath");
        // A second frame, because the enemy and its parts were added after the first one.
        t.Step();
    }
    EnemyDamage& enemy() { return *enemyPart; }
    EnemyAI& ai() { return *aiPart; }
};

// Two hits of 60 against 100 hit points: the first leaves 40, the second goes below zero and
// kills.
TEST_F(EnemyDamageTest, AlertThenHookThenTheKitsRuleThenDeathEventThenBody) {
    // The hook leaves step.handled unset, so the kit's own subtraction still follows. It sees 100
    // hit points at the first hit although 40 remain afterwards, which proves it runs before the
    // subtraction.
    enemy().damageHook = [&](EnemyDamage& e, EnemyDamage::HookStep& step) {
        journal.push_back("hook: alerted " + std::to_string(ai().IsAlerted()) + ", hit points " +
                          std::to_string(static_cast<int>(e.hitPoints)) + ", damage " +
                          std::to_string(static_cast<int>(step.hit.damage)));
    };
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 60));
    EXPECT_FLOAT_EQ(enemy().hitPoints, 40);
    EXPECT_EQ(journal, (std::vector<std::string>{"hook: alerted 1, hit points 100, damage 60"}));

    // Both records are emptied so that the checks below cover the lethal hit alone.
    journal.clear();
    t.Log().Clear();
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 60));
    EXPECT_EQ(journal, (std::vector<std::string>{"hook: alerted 1, hit points 40, damage 60",
                                                 "event:OnEnemyDeath"}));
    EXPECT_EQ(t.Log().Count("die"), 1u);
    // No frame runs after the kill, so the enemy's part can still be asked for the body it left.
    // That body must be a copy; the template itself stays unused for later deaths.
    SceneObject* left = enemy().Body();
    ASSERT_NE(left, nullptr);
    EXPECT_NE(left, bodyTemplate);
    EXPECT_TRUE(Near(left->Position(), {0, 0, 0}));
    EXPECT_TRUE(Near(left->Get<engine::RigidBody>()->velocity, {0, 0, -15})); // 30 / 2 kg
    EXPECT_TRUE(enemyObject->IsDestroyed());
}

// The first hit takes the hook's second branch (30 < 100, from the front) and costs 1 instead of
// 30. The second meets 99 >= 99 and the hook sets zero itself.
TEST_F(EnemyDamageTest, AHookThatHandlesTheHitReplacesTheKitsRule) {
    enemy().damageHook = [&](EnemyDamage& e, EnemyDamage::HookStep& step) {
        if (step.hit.damage >= e.hitPoints) {
            e.hitPoints = 0;
            journal.push_back("hook: kill");
            // Without this the kit would subtract the 99 as well and leave -99 instead of 0.
            step.handled = true;
        } else if (!step.sneakAttack) {
            e.hitPoints -= 1; // the game's own amount
            step.handled = true;
        }
    };
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 30));
    EXPECT_FLOAT_EQ(enemy().hitPoints, 99);
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 99));
    EXPECT_FLOAT_EQ(enemy().hitPoints, 0);
    // The death event still comes after a handled hit: handling replaces the subtraction, not the
    // finishing.
    EXPECT_EQ(journal, (std::vector<std::string>{"hook: kill", "event:OnEnemyDeath"}));
    EXPECT_EQ(enemy().HitsTaken(), 2);
}

TEST(EnemySneakAttack, AMeleeHitFromBehindIsMultiplied) {
    struct Case {
        const char* what;
        Vector3 from;
        bool melee;
        bool sneak;
        float hitPointsAfter;
    };
    // The enemy faces +z, so a negative z is behind it. The second and third cases sit close to
    // either side of the sideways line: z = -0.2 still counts as behind, z = 0.01 does not.
    const Case cases[] = {
        {"melee from behind", {0, 0, -1}, true, true, 100 - 3 * 20},
        {"melee from behind and aside", {1, 0, -0.2f}, true, true, 100 - 3 * 20},
        {"melee from the side", {1, 0, 0.01f}, true, false, 80},
        {"melee from the front", {0, 0, 1}, true, false, 80},
        {"shot from behind", {0, 0, -10}, false, false, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that no earlier hit has cost hit points or alerted the
        // enemy.
        KitWorld w;
        SceneObject& o = w.MakeEnemy({0, 0, 0}, 0);
        auto& e = *o.Get<EnemyDamage>();
        o.Add<EnemyAI>();
        std::vector<bool> decided;
        e.damageHook = [&](EnemyDamage&, EnemyDamage::HookStep& step) {
            decided.push_back(step.sneakAttack);
        };
        w.t.Step();
        // Asked before the hit is applied, while the enemy is unalerted and still faces +z.
        EXPECT_EQ(e.IsSneakAttack(HitFrom(c.from, 20, c.melee)), c.sneak);
        e.ApplyDamage(HitFrom(c.from, 20, c.melee));
        // Comparing the whole list also proves that the hook ran exactly once.
        EXPECT_EQ(decided, std::vector<bool>{c.sneak});
        EXPECT_FLOAT_EQ(e.hitPoints, c.hitPointsAfter);
    }
}

// The hook is shown the damage before it is multiplied: 40 is less than 100, so it records no
// kill, then 3 * 40 = 120 is subtracted and the enemy dies. A hook that detects kills by this
// comparison misses such a death.
TEST_F(EnemyDamageTest, ASneakAttackThatTurnsLethalDiesWithoutPassingTheHooksKill) {
    enemy().damageHook = [&](EnemyDamage& e, EnemyDamage::HookStep& step) {
        if (step.hit.damage >= e.hitPoints) journal.push_back("hook: kill");
    };
    enemy().ApplyDamage(HitFrom({0, 0, -1}, 40, /*melee=*/true)); // 40 < 100, times 3
    EXPECT_LE(enemy().hitPoints, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"event:OnEnemyDeath"}));
}

TEST_F(EnemyDamageTest, ADeadEnemyIgnoresEveryHit) {
    int hookRuns = 0;
    enemy().damageHook = [&](EnemyDamage&, EnemyDamage::HookStep&) { ++hookRuns; };
    // Setting the hit points directly makes the enemy dead without its finishing, so any event or
    // destruction seen later would come from the ignored hits. Zero and a negative value both
    // count as dead.
    enemy().hitPoints = 0;
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 10));
    enemy().hitPoints = -3;
    enemy().ApplyDamage(HitFrom({0, 0, 10}, 10));
    EXPECT_EQ(hookRuns, 0);
    EXPECT_FALSE(ai().IsAlerted());
    EXPECT_EQ(enemy().HitsTaken(), 0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(enemyObject->IsDestroyed());
}

TEST_F(EnemyDamageTest, ADamageThatIsNotANumberOfZeroOrMoreIsDropped) {
    int hookRuns = 0;
    enemy().damageHook = [&](EnemyDamage&, EnemyDamage::HookStep&) { ++hookRuns; };
    // NaN needs its own case because it compares false with everything: a plain test for damage <
    // 0 would let it through.
    for (float damage : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Cleared for each value, or the first message would satisfy the check for the second.
        t.Log().Clear();
        enemy().ApplyDamage(HitFrom({0, 0, 10}, damage));
        EXPECT_TRUE(t.Log().Contains("ignored; it must be a number of 0 or more"));
    }
    EXPECT_EQ(hookRuns, 0);
    EXPECT_FLOAT_EQ(enemy().hitPoints, 100);
    EXPECT_FALSE(ai().IsAlerted());
}

TEST(EnemyDamageTemplate, CopiesRunTheStartHookAndKeepTheirOwnBarAndEvent) {
    KitWorld w;
    SceneObject* enemyTemplate = nullptr;
    std::vector<SceneObject*> started;
    w.t->RegisterScene("Mission", [&](engine::SceneBuild& b) {
        enemyTemplate = &b.Template("Enemy");
        enemyTemplate->Add<engine::BoxCollider>();
        auto& damage = enemyTemplate->Add<EnemyDamage>();
        // The template's bar points at the template's own child; a copy has to point at its own
        // child instead, which the loop below checks.
        damage.EnemyHealthBar = &enemyTemplate->AddChild("HealthBar").Add<engine::ImageWidget>();
        damage.onDeath.Bind(w.AddRecorder(*enemyTemplate, "own"), "Died");
        damage.startHook = [&](EnemyDamage& e) { started.push_back(&e.Object()); };
    });
    w.t->LoadScene("Mission");
    w.t.Step();
    SceneObject& first = w.t->Copy(*enemyTemplate, {0, 0, 5}, {});
    SceneObject& second = w.t->Copy(*enemyTemplate, {4, 0, 5}, {});
    EXPECT_TRUE(started.empty()); // not before the start
    // More frames than a start needs, so a hook that ran again would add entries. The exact list
    // also shows that the template itself never started.
    w.t.Step(3);
    EXPECT_EQ(started, (std::vector<SceneObject*>{&first, &second}));

    for (SceneObject* copy : {&first, &second}) {
        const auto* bar = copy->Get<EnemyDamage>()->EnemyHealthBar.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(&bar->Object(), copy->FindChild("HealthBar"));
    }
    // These copies have neither an EnemyAI nor a dead body set, so the hit must work without both.
    // Damage equal to the hit points is enough to kill.
    first.Get<EnemyDamage>()->ApplyDamage(HitFrom({0, 0, 10}, 100));
    EXPECT_EQ(w.journal, (std::vector<std::string>{"own:Died"}));
    EXPECT_TRUE(first.IsDestroyed());
    EXPECT_FALSE(second.IsDestroyed());
}

} // namespace
