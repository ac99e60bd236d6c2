// The game's hooks inside the kit, reached through the kit's own damage, input and creation:
// the player's death at the 1 hit point edge once per life, the pause input with the scale it
// remembers, the health-bar steps by stored weapon number, the lethal hit, the sneak attack
// whose kill counts too, and the inventory's first weapon.
#include "platform/kit/StandardArsenal.h"
#include "tests/support/GamePlayWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using testing_support::GamePlayWorld;

// Drives hits and pause presses through a loaded game world and checks what the hooks leave
// behind: hit points, bar fill, stored level status, kill count and log lines. Most tests share a
// fixture that loads the world with its mission manager; the last two build their own, because
// they load without a manager or must fill the store first. Damage takes effect inside the call,
// while input and component start-up need a frame step. The log and the kill count run on through
// a test, so loops compare them with a reading taken before the hit.
int Exact(GamePlayWorld& w, const char* line) {
    return static_cast<int>(w.t.Log().Count(line));
}

// GoogleTest builds a new fixture for each test, so stored numbers, log lines and kills never
// carry over from one test to another, only between the rounds of a loop inside one.
struct KitHooksTest : ::testing::Test {
    GamePlayWorld w;
    KitHooksTest() { w.Load(); }

    // A fresh enemy of the scene's template, started.
    kit::EnemyDamage& FirstEnemy() {
        engine::SceneObject& copy =
            w.t->Copy(*w.enemyTemplate, {20, 0, 20}, engine::Quaternion::Euler(0, 90, 0));
        // The frame lets the copy start, which is when it looks up its manager; a hit before that
        // would find no one to report the kill to.
        w.t.Step();
        return *copy.Get<kit::EnemyDamage>();
    }
    float Bar(kit::EnemyDamage& enemy) { return enemy.EnemyHealthBar->FillAmount(); }
    // The press is only acted on in a frame, so the step belongs to it; checks after this call see
    // the finished result.
    void PressPause() {
        w.input->Press(kit::PlayerInput::Button::Pause);
        w.t.Step();
    }
};

TEST_F(KitHooksTest, APlayerLeftAtOneHitPointPlaysOnAndOneBelowFailsOncePerLife) {
    w.player->Damage(99); // exactly 1 left
    w.t.Step();
    EXPECT_TRUE(w.playerObject->ActiveSelf());
    EXPECT_EQ(w.Data().LevelStatus(), "");
    EXPECT_FALSE(w.revive->IsShown());

    w.player->Damage(0.01f); // 0.99 left
    EXPECT_FALSE(w.playerObject->ActiveSelf()) << "gone in the frame of the hit";
    EXPECT_TRUE(w.revive->IsShown()) << "the offer opens without a wait";
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");
    EXPECT_FALSE(w.player->DeathRoutineStarted()) << "the kit's own death is not played";

    // Further hits of that life report nothing: the mark shows the status is not stored again.
    w.Data().SetLevelStatus("marked");
    w.player->Damage(50);
    w.t.Step();
    w.player->Damage(50);
    EXPECT_EQ(w.Data().LevelStatus(), "marked");

    w.manager->RevivePlayer();
    // Waits out the protection that follows a revive, so that the next hit counts.
    w.t.Advance(w.player->reviveProtectionSeconds);
    w.player->Damage(100.5f); // the next life ends the same way
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");
    EXPECT_FALSE(w.playerObject->ActiveSelf());
}

TEST_F(KitHooksTest, ThePauseInputTogglesTheViewAndTheTimeScaleItRemembered) {
    w.t->Time().SetTimeScale(0.5f);
    const int clicks = w.Clicks();
    PressPause();
    EXPECT_EQ(w.Clicks(), clicks + 1);
    EXPECT_TRUE(w.pause->IsShown());
    EXPECT_TRUE(w.player->paused);
    EXPECT_EQ(w.t->Time().TimeScale(), 0);
    EXPECT_FALSE(w.map->ActiveSelf()) << "the pause view hides the map";

    w.t.Advance(3); // frozen: nothing closes
    PressPause();
    EXPECT_EQ(w.Clicks(), clicks + 2);
    EXPECT_FALSE(w.player->paused);
    EXPECT_EQ(w.t->Time().TimeScale(), 0.5f);
    EXPECT_TRUE(w.pause->IsShown()) << "hidden one second of game time later";
    // At scale 0.5, 1.98 s of real time is 0.99 s of game time, just short of the one-second
    // delay; the single frame after it crosses the mark.
    w.t.Advance(1.98); // 0.99 s of game time at half speed
    EXPECT_TRUE(w.pause->IsShown());
    w.t.Step();
    EXPECT_FALSE(w.pause->IsShown());
}

// The remembered scale starts at 0: a first press while something else froze the game
// "resumes" to 0, as the pause rule says, and opens nothing.
TEST_F(KitHooksTest, AFirstPauseInputAtTimeScaleZeroResumesToZero) {
    w.t->Time().SetTimeScale(0);
    PressPause();
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_EQ(w.t->Time().TimeScale(), 0);
    EXPECT_FALSE(w.player->paused);
}

TEST_F(KitHooksTest, ThePauseInputIsIgnoredWhileItDoesNotHideTheCursorOrThePlayerIsDead) {
    w.player->pausingHidesCursor = false;
    PressPause();
    EXPECT_FALSE(w.pause->IsShown());
    w.player->pausingHidesCursor = true;
    // The cursor setting is put back first, so the player's death is the only thing left that can
    // block the second press.
    w.player->Damage(200);
    PressPause();
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
}

// Weapons 0, 1 and 2 take 0.27, 0.30 and 0.35 off the bar per hit, and 3 empties it at once. The
// fill stops at zero: for weapon 0 the fourth hit would give 0.19 - 0.27 = -0.08 and reads 0. The
// bar follows the weapon, not the damage, so it can be empty with 60 hit points left. A number
// outside 0 to 3 changes neither bar nor hit points.
TEST_F(KitHooksTest, TheHealthBarStepsByTheStoredWeaponNumber) {
    struct Case {
        int weapon; // -1: never stored
        const char* line;
        std::vector<float> fills; // after each hit of 10
        float hitPointsAfter;
    };
    // The row with nothing stored has to come first: the store is shared by all rows and no row
    // removes the number again.
    const Case cases[] = {
        {-1, "MP5", {0.73f, 0.46f, 0.19f, 0.0f}, 60},
        {0, "MP5", {0.73f, 0.46f, 0.19f, 0.0f}, 60},
        {1, "ShotGun", {0.70f, 0.40f, 0.10f, 0.0f}, 60},
        {2, "M4", {0.65f, 0.30f, 0.0f, 0.0f}, 60},
        {3, "Sniper", {0.0f, 0.0f, 0.0f, 0.0f}, 60},
        {4, nullptr, {1, 1, 1, 1}, 100},
        {-3, nullptr, {1, 1, 1, 1}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon number " + std::to_string(c.weapon));
        if (c.weapon != -1) w.t->Store().SetInt("Weapon", c.weapon);
        kit::EnemyDamage& enemy = FirstEnemy();
        const engine::Vector3 front = enemy.Object().Position() + enemy.Object().Forward() * 3;
        // The count before the hits is subtracted later, since two rows log the same "MP5" line
        // into one log.
        const int lines = c.line ? Exact(w, c.line) : 0;
        for (std::size_t i = 0; i < c.fills.size(); ++i) {
            enemy.ApplyDamage(GamePlayWorld::HitFrom(front, 10));
            EXPECT_NEAR(Bar(enemy), c.fills[i], 1e-5f) << "after hit " << i + 1;
        }
        EXPECT_EQ(enemy.hitPoints, c.hitPointsAfter) << "the bar never kills";
        EXPECT_FALSE(enemy.IsDead());
        if (c.line) {
            // One line per hit, including hits on a bar that is already empty.
            EXPECT_EQ(Exact(w, c.line) - lines, 4);
        }
        // Removing the enemy this way is not a kill, as the zero count after the loop confirms.
        // The step completes the removal before the next copy is placed on the same spot.
        w.t->Destroy(enemy.Object());
        w.t.Step();
    }
    EXPECT_EQ(w.manager->enemyKillCount, 0);
}

TEST_F(KitHooksTest, AHitReachingTheHitPointsKillsOnceAndIsReportedWhateverTheWeaponNumber) {
    // Number 7 has no bar step, so this round shows that a lethal hit does not depend on the
    // weapon lookup.
    for (int weapon : {0, 7}) {
        SCOPED_TRACE("weapon number " + std::to_string(weapon));
        w.t->Store().SetInt("Weapon", weapon);
        kit::EnemyDamage& enemy = FirstEnemy();
        ASSERT_EQ(enemy.GameManagerScript.Get(), w.manager) << "found when it started";
        const engine::Vector3 front = enemy.Object().Position() + enemy.Object().Forward() * 3;
        const int kills = w.manager->enemyKillCount;
        const int dead = Exact(w, "NPC Dead");
        engine::ImageWidget* bar = enemy.EnemyHealthBar.Get(); // goes with the enemy at frame end
        enemy.ApplyDamage(GamePlayWorld::HitFrom(front, 100)); // remaining minus damage is 0
        EXPECT_EQ(enemy.hitPoints, 0);
        EXPECT_EQ(bar->FillAmount(), 0);
        enemy.ApplyDamage(GamePlayWorld::HitFrom(front, 100)); // the corpse, same frame
        EXPECT_EQ(w.manager->enemyKillCount, kills + 1);
        EXPECT_EQ(Exact(w, "NPC Dead") - dead, 1);
        EXPECT_TRUE(enemy.Object().IsDestroyed());
        w.t.Step();
    }
}

TEST_F(KitHooksTest, AKnifeFromBehindLeavesTheBarUnlessItKillsAndItsKillIsCounted) {
    kit::EnemyDamage& enemy = FirstEnemy();
    const engine::SceneObject& body = enemy.Object();
    const engine::Vector3 behind = body.Position() - body.Forward() * 1.5f;
    const engine::Vector3 front = body.Position() + body.Forward() * 1.5f;
    const float knife = kit::StandardArsenal::ForSlot(0).damage; // 35: three of them make 105

    enemy.ApplyDamage(GamePlayWorld::HitFrom(front, knife, true));
    EXPECT_EQ(enemy.hitPoints, 100 - knife) << "from the front: the game's rule";
    EXPECT_NEAR(Bar(enemy), 0.73f, 1e-5f);
    // With 200 hit points the tripled knife hit of 105 leaves 95, so the rule for hits from behind
    // can be seen without a kill. The bar is refilled so that any change to it would show.
    enemy.hitPoints = 200;
    enemy.EnemyHealthBar->SetFillAmount(1);

    enemy.ApplyDamage(GamePlayWorld::HitFrom(behind, knife, true));
    EXPECT_EQ(enemy.hitPoints, 200 - 3 * knife) << "from behind and not lethal: the kit's rule";
    EXPECT_EQ(Bar(enemy), 1) << "the kit's rule leaves the bar";
    EXPECT_EQ(w.manager->enemyKillCount, 0);

    // 100 lies between the plain 35 and the tripled 105, so this hit kills only if the tripling is
    // counted before deciding whether it is lethal.
    enemy.hitPoints = 100;
    const int dies = Exact(w, "die");
    engine::ImageWidget* bar = enemy.EnemyHealthBar.Get();
    enemy.ApplyDamage(GamePlayWorld::HitFrom(behind, knife, true));
    EXPECT_TRUE(enemy.IsDead());
    EXPECT_EQ(bar->FillAmount(), 0);
    EXPECT_EQ(Exact(w, "die") - dies, 1);
    EXPECT_EQ(Exact(w, "NPC Dead"), 1);
    EXPECT_EQ(w.manager->enemyKillCount, 1);
    EXPECT_EQ(w.killedText->text, "Killed : 1/" + std::to_string(w.manager->maxEnemies));
}

// The enemy starts with an empty manager reference, and the lethal path has to get through without
// it: bar emptied, death logged, object destroyed.
TEST(KitHooksWithoutManager, AKillStillEmptiesTheBarAndTheEnemyDiesUnreported) {
    GamePlayWorld w;
    w.LoadWithoutManager();
    engine::SceneObject& spot = *w.firstEnemySpot;
    auto* enemy =
        w.t->Copy(*w.enemyTemplate, spot.Position(), spot.Rotation()).Get<kit::EnemyDamage>();
    w.t.Step(2);
    ASSERT_TRUE(enemy->IsStarted());
    EXPECT_EQ(enemy->GameManagerScript.Get(), nullptr);
    const engine::Vector3 front = spot.Position() + spot.Forward() * 3;
    engine::ImageWidget* bar = enemy->EnemyHealthBar.Get();
    // 120 against 100 hit points overshoots, yet the remainder reads 0 and not -20.
    enemy->ApplyDamage(GamePlayWorld::HitFrom(front, 120));
    EXPECT_EQ(enemy->hitPoints, 0);
    EXPECT_EQ(bar->FillAmount(), 0);
    EXPECT_EQ(Exact(w, "NPC Dead"), 1);
    EXPECT_EQ(Exact(w, "die"), 1) << "the kit's death follows";
    EXPECT_TRUE(enemy->Object().IsDestroyed());
}

TEST(KitHooksInventory, TheInventoryStartsFromTheStoredWeaponNumber) {
    // Here -1 means that nothing is stored, in which case slot 0 is expected. Each round needs its
    // own world, or the number would still be stored.
    for (int stored : {-1, 2}) {
        GamePlayWorld w;
        // Stored before the load, because the inventory picks its first weapon while the scene
        // starts.
        if (stored >= 0) w.t->Store().SetInt("Weapon", stored);
        w.LoadWithoutManager();
        const int expected = stored < 0 ? 0 : stored;
        EXPECT_EQ(w.inventory->firstWeapon, expected);
        EXPECT_EQ(w.inventory->CurrentSlot(), expected) << "no manager chose another";
    }
}

} // namespace
