// The running two-mode mission: the countdown and its "mm:ss" read-out, time-up, pause, the
// health read-out, the enemy counters and the last kill, and leaving by Home and Restart.
// Times are seconds of game time since the set-up.
#include "tests/mission/TwoModeWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mission_testing::TwoModeWorld;

// Mode 1, mission 1: a 110 s countdown, stepped to each moment in turn.
TEST(MissionRunTest, ACountdownOf110SecondsReadsDownToTimeUpAndOpensThePanelOnce) {
    TwoModeWorld w;
    w.Store(1, 1, 1, 0);
    w.Start();
    struct Moment {
        double at;
        const char* text;
        bool timeUp;
    };
    const Moment moments[] = {
        {0, "01:50", false},      {0.25, "01:49", false},  {50, "01:00", false},
        {50.25, "00:59", false},  {51, "00:59", false},    {51.25, "00:58", false},
        {109.75, "00:00", false}, // a quarter second left still counts
        {110, "00:00", true},     {110.25, "00:00", true}, {130, "00:00", true},
    };
    double now = 0;
    for (const Moment& m : moments) {
        w.Run(m.at - now);
        now = m.at;
        SCOPED_TRACE(m.at);
        EXPECT_EQ(w.time->text, m.text);
        EXPECT_EQ(w.gm->IsTime, m.timeUp);
        EXPECT_EQ(w.revivePanel->ActiveSelf(), m.timeUp);
        EXPECT_EQ(w.player->ActiveSelf(), !m.timeUp);
        if (m.timeUp) {
            EXPECT_EQ(w.gm->TotalTime, 0); // stopped where it ran out
            EXPECT_EQ(w.heading->text, "Time's Up!");
            EXPECT_EQ(w.description->text, "Watch a video ad to gain more time");
            EXPECT_EQ(w.gm->reviveStatus, "time");
        }
    }

    // Closed by the player (network up, so nothing else happens), the panel stays closed.
    w.gm->ReviveYes();
    w.Run(10);
    EXPECT_FALSE(w.revivePanel->ActiveSelf());
    EXPECT_TRUE(w.gm->IsTime);
    EXPECT_EQ(w.gm->TotalTime, 0);
    EXPECT_EQ(w.Scene(), "");
}

TEST(MissionRunTest, TheReadOutShowsWholeMinutesAndSecondsWithAtLeastTwoDigitsEach) {
    struct Case {
        float total;
        const char* minutes;
        const char* seconds;
    };
    const Case cases[] = {
        {600, "10", "00"},    {6000, "100", "00"}, {125.7f, "02", "05"},
        {59.99f, "00", "59"}, {3599, "59", "59"},  {0.5f, "00", "00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        TwoModeWorld w; // empty store: the scene's countdown is kept
        w.gm->TotalTime = c.total;
        w.Start();
        EXPECT_EQ(w.gm->Minutes, c.minutes);
        EXPECT_EQ(w.gm->Seconds, c.seconds);
        EXPECT_EQ(w.time->text, std::string(c.minutes) + ":" + c.seconds);
        EXPECT_FALSE(w.revivePanel->ActiveSelf());
    }
}

TEST(MissionRunTest, PauseFreezesTheCountdownAndResumeRunsItAgain) {
    TwoModeWorld w;
    w.Store(1, 1, 1, 0);
    w.Start();
    w.Run(10);
    ASSERT_EQ(w.time->text, "01:40");

    w.gm->PauseBtn();
    EXPECT_EQ(w.t->Time().TimeScale(), 0);
    EXPECT_TRUE(w.pausePanel->ActiveSelf());
    EXPECT_FALSE(w.map->ActiveSelf());
    EXPECT_FALSE(w.crosshair->ActiveSelf());
    EXPECT_FALSE(w.ui->ActiveSelf());
    EXPECT_EQ(w.Clicks(), 1);
    w.Run(30);
    EXPECT_EQ(w.gm->TotalTime, 100);
    EXPECT_EQ(w.time->text, "01:40");

    w.gm->ResumeBtn();
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    EXPECT_FALSE(w.pausePanel->ActiveSelf());
    EXPECT_TRUE(w.map->ActiveSelf());
    EXPECT_TRUE(w.crosshair->ActiveSelf());
    EXPECT_TRUE(w.ui->ActiveSelf());
    EXPECT_EQ(w.Clicks(), 2);
    w.Run(0.25);
    EXPECT_EQ(w.gm->TotalTime, 99.75f);
}

// The player takes a hit through the kit; the next frame shows whole hit points, or "0" with
// the weapons put away once fewer than one is left.
TEST(MissionRunTest, TheHealthReadOutShowsWholeHitPointsAndZeroWithWeaponsHiddenBelowOne) {
    struct Case {
        float damage;
        const char* text;
        bool weaponsShown;
    };
    const Case cases[] = {
        {0, "Health :100", true}, {62.1f, "Health :37", true}, {99, "Health :1", true},
        {99.01f, "0", false},     {99.5f, "0", false},         {150, "0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        TwoModeWorld w;
        w.Store(1, 1, 1, 0);
        w.Start();
        w.kitPlayer->Damage(c.damage);
        w.Run(0.25);
        EXPECT_EQ(w.health->text, c.text);
        EXPECT_EQ(w.holder->ActiveSelf(), c.weaponsShown);
    }
}

TEST(MissionRunTest, TheLastKillStopsTheCountdownAtOnceAndCompletesTheMissionTwoSecondsLater) {
    TwoModeWorld w;
    w.Store(1, 1, 1, 0); // four enemies
    w.Start();
    w.Run(5);
    for (int i = 0; i < 3; ++i)
        w.gm->CallOperation("SetEnemyCount", {});
    w.Run(0.25);
    EXPECT_EQ(w.alive->text, "1");
    EXPECT_EQ(w.killed->text, "3");
    EXPECT_FALSE(w.gm->IsTime);

    w.gm->SetEnemyCount(); // at 5.25 s
    EXPECT_TRUE(w.gm->IsTime);
    const float stopped = w.gm->TotalTime;
    w.Run(1.75);
    EXPECT_EQ(w.gm->TotalTime, stopped);
    EXPECT_EQ(w.alive->text, "0");
    EXPECT_EQ(w.killed->text, "4");
    EXPECT_EQ(w.Outcome(), "<none>");
    EXPECT_EQ(w.Scene(), "");

    w.Run(0.25);
    EXPECT_EQ(w.Outcome(), "LevelComplete");
    EXPECT_EQ(w.Scene(), "GameOver");
}

// Kills past the last one drive the count below zero and complete nothing again. The
// controller is kept through the load here, so a second completion would show as a second load.
TEST(MissionRunTest, KillsAfterTheLastOneCountOnButCompleteTheMissionOnlyOnce) {
    TwoModeWorld w;
    w.Store(1, 1, 1, 0);
    w.Start();
    int loads = 0;
    w.t->RegisterScene("GameOver", [&loads](engine::SceneBuild& b) {
        ++loads;
        b.Object("GameOver");
    });
    w.t->KeepAcrossLoads(*w.manager);
    for (int i = 0; i < 4; ++i)
        w.gm->SetEnemyCount();
    w.Run(1);
    w.gm->SetEnemyCount();
    w.gm->SetEnemyCount();
    EXPECT_EQ(w.gm->Alive, -2);
    EXPECT_EQ(w.gm->Killed, 6);
    w.Run(10);
    EXPECT_EQ(loads, 1);
}

// Left from the pause panel, the game first runs at normal speed again, so the one-second wait
// before the load ends.
TEST(MissionRunTest, HomeAndRestartRestoreTheTimeScaleAndLoadTheirSceneOneSecondLater) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"HomeBtn", "MainMenu"}, Case{"RestartBtn", "GamePlay"}}) {
        SCOPED_TRACE(c.button);
        TwoModeWorld w;
        w.Store(2, 1, 3, 0);
        w.Start();
        w.Run(2);
        w.gm->PauseBtn();
        w.Run(5);
        w.gm->CallOperation(c.button, {});
        EXPECT_EQ(w.t->Time().TimeScale(), 1);
        EXPECT_FALSE(w.player->ActiveSelf());
        EXPECT_FALSE(w.player2->ActiveSelf());
        EXPECT_TRUE(w.loading->ActiveSelf());
        EXPECT_EQ(w.Clicks(), 2);
        w.Run(0.75);
        EXPECT_EQ(w.Scene(), "");
        w.Run(0.25);
        EXPECT_EQ(w.Scene(), c.scene);
    }
}

} // namespace
