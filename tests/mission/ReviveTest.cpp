// The two-mode mission's second chance: extra time after time-up, the revive after a hunger
// death (the kit starves the player, PlayerDie relays it), the buttons of the revive panel with
// and without network, and a completed video when no offer was open.
#include "tests/mission/TwoModeWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mission_testing::Near;
using mission_testing::TwoModeWorld;

// The countdown goes on from 100 s plus what was left when it ran out: nothing after a 110 s
// countdown, a little below zero when the last frame overshot.
TEST(ReviveTest, AVideoAfterTimeUpAddsAHundredSecondsToTheRemainderAndRestartsTheCountdown) {
    struct Case {
        const char* name;
        bool mission; // mode 1 mission 1, else the scene's own countdown
        float sceneTotal;
        double runOutAfter;
        float resumed;
    };
    const Case cases[] = {
        {"110 s countdown", true, 0, 110, 100},
        {"0.1 s left, a quarter-second frame", false, 0.1f, 0.25, 99.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoModeWorld w;
        if (c.mission) w.Store(1, 1, 1, 0);
        w.gm->TotalTime = c.sceneTotal;
        w.Start();
        w.Run(c.runOutAfter);
        ASSERT_TRUE(w.revivePanel->ActiveSelf());
        w.gm->ReviveYes();
        w.player2->SetActive(false); // whatever hid it, the extra time shows it

        w.gm->onRewardedVideoCompleted();
        EXPECT_FLOAT_EQ(w.gm->TotalTime, c.resumed);
        EXPECT_FALSE(w.gm->IsTime);
        EXPECT_TRUE(w.player2->ActiveSelf());
        w.Run(0.25);
        EXPECT_FLOAT_EQ(w.gm->TotalTime, c.resumed - 0.25f);
        EXPECT_FALSE(w.revivePanel->ActiveSelf());
    }
}

// Starved in mid-mission: the revive offer opens two seconds after the death; Yes with network
// waits for the video, which brings the player back at the spawn point of the stored mode with
// full health, a free view and the stored weapon (slot 2, not carried until now).
TEST(ReviveTest, AVideoAfterAHungerDeathRevivesThePlayerAtTheModesSpawnPointWithTheStoredWeapon) {
    for (const int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        TwoModeWorld w(2); // draws different spawn indexes for the two modes
        w.Store(mode, 4, 4, 1);
        w.Start();
        ASSERT_NE(w.gm->index, w.gm->index2);
        ASSERT_EQ(w.inventory->CurrentSlot(), 0); // slot 2 refused at set-up: not carried
        w.Run(3);
        w.StarveInNextFrame();
        w.Run(0.25); // dies at 3.25 s
        ASSERT_TRUE(w.kitPlayer->IsDead());
        w.Run(1.75);
        EXPECT_EQ(w.health->text, "0");
        EXPECT_FALSE(w.holder->ActiveSelf());
        EXPECT_FALSE(w.revivePanel->ActiveSelf());
        EXPECT_FALSE(w.gm->IsTime);

        w.Run(0.25); // 5.25 s
        EXPECT_TRUE(w.revivePanel->ActiveSelf());
        EXPECT_TRUE(w.gm->IsTime);
        EXPECT_FALSE(w.player2->ActiveSelf());
        EXPECT_EQ(w.heading->text, "Revive!");
        EXPECT_EQ(w.description->text, "Watch a video ad to revive");
        EXPECT_EQ(w.gm->reviveStatus, "dead");
        const float stopped = w.gm->TotalTime;

        w.gm->ReviveYes();
        EXPECT_FALSE(w.revivePanel->ActiveSelf());
        w.kitPlayer->Eat(w.kitPlayer->maxHunger); // fed while the video plays
        w.look->SetEnabled(false);                // as the kit's death left the view
        w.Run(5);
        EXPECT_EQ(w.gm->TotalTime, stopped);
        EXPECT_EQ(w.Scene(), "");

        w.gm->onRewardedVideoCompleted();
        EXPECT_TRUE(w.player2->ActiveSelf());
        EXPECT_TRUE(w.holder->ActiveSelf());
        EXPECT_EQ(w.kitPlayer->hitPoints, 100);
        EXPECT_EQ(w.kitHealth->text, "100"); // the kit's own read-out was refreshed
        EXPECT_TRUE(w.look->Enabled());
        const auto& points = mode == 1 ? w.points1 : w.points2;
        const int drawn = mode == 1 ? w.gm->index : w.gm->index2;
        EXPECT_TRUE(Near(w.player2->Position(), points[drawn]->Position()));
        EXPECT_TRUE(w.weapons[2]->haveWeapon);
        EXPECT_EQ(w.inventory->CurrentSlot(), 2);
        EXPECT_FALSE(w.gm->IsTime);
        w.Run(0.25);
        EXPECT_EQ(w.gm->TotalTime, stopped - 0.25f);
        EXPECT_EQ(w.health->text, "Health :100");
    }
}

TEST(ReviveTest, ReviveNoFailsTheMissionAtOnce) {
    TwoModeWorld w;
    w.Store(1, 1, 1, 0);
    w.Start();
    w.Run(1);
    w.gm->OnPlayerDie();
    w.gm->ReviveNo();
    EXPECT_FALSE(w.revivePanel->ActiveSelf());
    EXPECT_TRUE(w.loading->ActiveSelf());
    EXPECT_EQ(w.Outcome(), "LevelFailed");
    w.Run(0.25); // the scene changes at the end of this frame
    EXPECT_EQ(w.Scene(), "GameOver");
}

TEST(ReviveTest, ReviveYesWithoutNetworkShowsTheMessageAndFailsTheMissionTwoSecondsLater) {
    TwoModeWorld w;
    w.Store(2, 1, 1, 0);
    w.Start();
    w.Run(1);
    w.gm->OnPlayerDie();
    w.t->App().SetNetworkReachable(false);
    w.gm->ReviveYes();
    EXPECT_FALSE(w.revivePanel->ActiveSelf());
    EXPECT_TRUE(w.error->Object().ActiveSelf());
    EXPECT_EQ(w.error->text, "No internet connection!");
    EXPECT_FALSE(w.gm->IsInternetAvailable());
    w.Run(1.75);
    EXPECT_EQ(w.Outcome(), "<none>");
    EXPECT_EQ(w.Scene(), "");
    w.Run(0.25);
    EXPECT_EQ(w.Outcome(), "LevelFailed");
    EXPECT_EQ(w.Scene(), "GameOver");
}

// No offer was ever opened: the video changes nothing, and the countdown keeps its state.
TEST(ReviveTest, AVideoWithNoOfferOpenChangesNothing) {
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "countdown stopped" : "countdown running");
        TwoModeWorld w;
        w.Store(1, 1, 1, 0);
        w.Start();
        w.Run(10);
        w.kitPlayer->Damage(30);
        w.gm->IsTime = stopped;
        const engine::Vector3 standing = w.player2->Position();
        w.gm->onRewardedVideoCompleted();
        EXPECT_EQ(w.gm->TotalTime, 100);
        EXPECT_EQ(w.gm->IsTime, stopped);
        EXPECT_EQ(w.kitPlayer->hitPoints, 70);
        EXPECT_TRUE(Near(w.player2->Position(), standing));
    }
}

} // namespace
