// The hunger-death relay: the kit starves the player and sends "Die" to its object; PlayerDie
// stores the failed outcome at once and hands the death to the mission controller after two
// seconds of game time, or skips that when there is no controller.
#include "mission/PlayerDie.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Player.h"
#include "tests/mission/TwoModeWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using mission_testing::TwoModeWorld;

TEST(PlayerDieTest, AHungerDeathOffersTheReviveAfterTwoSecondsOfGameTimeOnly) {
    TwoModeWorld w;
    w.Store(1, 2, 1, 0);
    w.Start();
    w.Run(1);
    w.StarveInNextFrame();
    w.Run(0.25); // dies at 1.25 s
    EXPECT_EQ(w.Outcome(), "LevelFailed");

    w.t->Time().SetTimeScale(0); // frozen: no game time passes
    w.Run(30);
    EXPECT_FALSE(w.revivePanel->ActiveSelf());
    EXPECT_TRUE(w.player2->ActiveSelf());

    w.t->Time().SetTimeScale(1);
    w.Run(1.75);
    EXPECT_FALSE(w.revivePanel->ActiveSelf());
    EXPECT_FALSE(w.gm->IsTime);
    w.Run(0.25);
    EXPECT_TRUE(w.revivePanel->ActiveSelf());
    EXPECT_TRUE(w.gm->IsTime);
    EXPECT_EQ(w.gm->reviveStatus, "dead");
    EXPECT_FALSE(w.player2->ActiveSelf());
    EXPECT_EQ(w.Scene(), ""); // the offer is open: nothing loads the result yet
}

// Without a controller the outcome is still stored; the hand-over is skipped with a warning.
TEST(PlayerDieTest, WithoutAGameManagerTheOutcomeIsStoredAndTheHandOverSkipped) {
    for (const bool gmSet : {false, true}) {
        SCOPED_TRACE(gmSet ? "gm without a GameManager" : "gm not set");
        testing_support::TestEngine t(1, 0.25);
        engine::SceneObject& other = t->CreateObject("NotTheMission");
        engine::SceneObject& o = t->CreateObject("Player");
        auto& player = o.Add<kit::Player>();
        auto& relay = o.Add<PlayerDie>();
        if (gmSet) relay.gm = other;
        t.Step();
        player.hungerEnabled = true;
        player.hunger = player.maxHunger;
        player.starvingDamagePerSecond = 1000;
        t.Step();
        ASSERT_TRUE(player.IsDead());
        EXPECT_EQ(t->Store().GetText("GameOver"), "LevelFailed");
        EXPECT_FALSE(player.DeathRoutineStarted()); // the relay answered, not the kit
        t.Advance(1.75);
        EXPECT_FALSE(t.Log().Contains("no revive is offered"));
        t.Advance(0.25);
        EXPECT_TRUE(t.Log().Contains("PlayerDie on 'Player': 'gm' carries no GameManager"));
        EXPECT_TRUE(o.ActiveSelf());
    }
}

} // namespace
