// The two-mode mission's set-up: the mission table of both modes, which area, level object and
// player it touches, the weapon it equips, the spawn draws, the stored values it does not know,
// and a scene that left references unset.
#include "tests/mission/TwoModeWorld.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using engine::SceneObject;
using mission_testing::Near;
using mission_testing::TwoModeWorld;

struct MissionRow {
    int mode;
    int mission;
    float countdown;
    int alive;
};

// The table as the game designers wrote it, both modes.
constexpr MissionRow kTable[] = {
    {1, 1, 110, 4},  {1, 2, 160, 6},  {1, 3, 210, 8},  {1, 4, 260, 10}, {1, 5, 310, 12},
    {1, 6, 360, 14}, {1, 7, 410, 16}, {1, 8, 460, 18}, {1, 9, 510, 20}, {1, 10, 560, 22},
    {2, 1, 110, 4},  {2, 2, 150, 6},  {2, 3, 210, 8},  {2, 4, 260, 10}, {2, 5, 310, 12},
    {2, 6, 360, 14}, {2, 7, 410, 16}, {2, 8, 460, 18}, {2, 9, 510, 20}, {2, 10, 560, 22},
};

TEST(MissionSetUpTest, EachMissionOfBothModesSetsItsCountdownEnemiesAreaLevelAndPlayer) {
    for (const MissionRow& row : kTable) {
        SCOPED_TRACE("mode " + std::to_string(row.mode) + " mission " +
                     std::to_string(row.mission));
        TwoModeWorld w;
        w.Store(row.mode, row.mode == 1 ? row.mission : 7, row.mode == 2 ? row.mission : 7, 0);
        w.Start();

        EXPECT_EQ(w.gm->TotalTime, row.countdown);
        EXPECT_EQ(w.gm->Alive, row.alive);
        EXPECT_EQ(w.gm->Killed, 0);
        EXPECT_EQ(w.alive->text, std::to_string(row.alive)); // the labels read the new values
        EXPECT_EQ(w.killed->text, "0");

        const bool first = row.mode == 1;
        EXPECT_EQ(w.mode1->ActiveSelf(), first);
        EXPECT_EQ(w.mode2->ActiveSelf(), !first);
        const auto& chosen = first ? w.levels1 : w.levels2;
        const auto& other = first ? w.levels2 : w.levels1;
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(chosen[j]->ActiveSelf(), j == row.mission - 1) << "level object " << j;
            EXPECT_EQ(other[j]->ActiveSelf(), j % 2 == 0) << "other mode's level object " << j;
        }

        // Only the mode's own player moves, to the spawn point drawn for the mode, and keeps its
        // rotation; the other player stays where the scene put it.
        SceneObject* placed = first ? w.player2 : w.player;
        SceneObject* staying = first ? w.player : w.player2;
        const int drawn = first ? w.gm->index : w.gm->index2;
        ASSERT_GE(drawn, 0);
        ASSERT_LT(drawn, 3);
        const auto& points = first ? w.points1 : w.points2;
        EXPECT_TRUE(Near(placed->Position(), points[drawn]->Position()));
        EXPECT_TRUE(Near(staying->Position(),
                         first ? TwoModeWorld::kPlayerStart : TwoModeWorld::kPlayer2Start));
        EXPECT_TRUE(
            Near(w.player2->Forward(), engine::Quaternion::Euler(0, 30, 0).Rotate({0, 0, 1})));
    }
}

// Every spawn point of each list is drawn by some start: the draw covers the whole list.
TEST(MissionSetUpTest, SpawnPointsAreDrawnOverTheWholeListForBothModesAtEveryStart) {
    std::set<int> drawn1, drawn2;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        TwoModeWorld w(seed);
        w.Start(); // mode 0: both are drawn all the same
        drawn1.insert(w.gm->index);
        drawn2.insert(w.gm->index2);
    }
    EXPECT_EQ(drawn1, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(drawn2, (std::set<int>{0, 1, 2}));
}

// Modes the set-up does not know, and missions outside 1 to 10, run only the common steps:
// music, spawn draws and weapon; everything else keeps the scene's values.
TEST(MissionSetUpTest, AnUnknownModeOrAMissionOutsideOneToTenLeavesTheSceneAsItIs) {
    struct Case {
        const char* name;
        int mode, level, level2;
        const char* warning; // empty: none expected
    };
    const Case cases[] = {
        {"empty store", 0, 0, 0, ""},
        {"mode 1, mission 0", 1, 0, 5, "mission 0 of mode 1 is not one of 1 to 10"},
        {"mode 1, mission 11", 1, 11, 5, "mission 11 of mode 1 is not one of 1 to 10"},
        {"mode 2, mission 11", 2, 5, 11, "mission 11 of mode 2 is not one of 1 to 10"},
        {"mode 2, mission -3", 2, 5, -3, "mission -3 of mode 2 is not one of 1 to 10"},
        {"mode 3", 3, 2, 2, "stored \"Mode\" 3 is neither 1 nor 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoModeWorld w;
        if (c.mode != 0) w.Store(c.mode, c.level, c.level2, 0); // the empty store stays empty
        w.Start();

        EXPECT_EQ(w.gm->TotalTime, 77);
        EXPECT_EQ(w.gm->Alive, 3);
        EXPECT_EQ(w.gm->Killed, 1);
        EXPECT_TRUE(w.mode1->ActiveSelf());
        EXPECT_TRUE(w.mode2->ActiveSelf());
        for (int j = 0; j < 10; ++j) {
            EXPECT_EQ(w.levels1[j]->ActiveSelf(), j % 2 == 0);
            EXPECT_EQ(w.levels2[j]->ActiveSelf(), j % 2 == 0);
        }
        EXPECT_TRUE(Near(w.player->Position(), TwoModeWorld::kPlayerStart));
        EXPECT_TRUE(Near(w.player2->Position(), TwoModeWorld::kPlayer2Start));
        EXPECT_EQ(w.inventory->CurrentSlot(), 1); // stored weapon 0 (or none) is slot 1
        if (*c.warning) {
            EXPECT_TRUE(w.t.Log().Contains(c.warning));
        } else {
            EXPECT_FALSE(w.t.Log().Contains("GameManager on"));
        }

        w.Run(1.25); // the music has faded down and the mission track is on
        EXPECT_EQ(w.music->clip, w.missionTrack);
        EXPECT_TRUE(w.music->IsClipPlaying());
    }
}

// The weapon stored for the mission is equipped in the slot after its number; a number that
// names no slot is refused with a warning and the kit keeps its own first weapon.
TEST(MissionSetUpTest, TheStoredWeaponIsEquippedOneSlotOn) {
    struct Case {
        int weapon;
        int slot;
        const char* log;
    };
    const Case cases[] = {
        {0, 1, ""},
        {1, 0, "slot 2: weapon not carried"}, // the kit refuses it and keeps its first
        {-1, 0, "stored \"Weapon\" -1 names no weapon slot"},
        {2147483647, 0, "stored \"Weapon\" 2147483647 names no weapon slot"},
        {5, 0, "slot 6 is not one of its 3 slots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        TwoModeWorld w;
        w.Store(1, 1, 1, c.weapon);
        w.Start();
        EXPECT_EQ(w.inventory->CurrentSlot(), c.slot);
        if (*c.log) {
            EXPECT_TRUE(w.t.Log().Contains(c.log));
        }
    }
}

// A scene that set nothing: the set-up, the frames and every operation run, skip what they
// cannot reach, and say what is missing.
TEST(MissionSetUpTest, UnsetReferencesAndShortListsAreNamedAndTheirStepsSkipped) {
    testing_support::TestEngine t(1, TwoModeWorld::kFrame);
    SceneObject& o = t->CreateObject("Bare");
    GameManager& gm = o.Add<GameManager>();
    SceneObject& level = t->CreateObject("OnlyLevel");
    level.SetActive(false);
    gm.Levels = {engine::Ref<SceneObject>(level), engine::Ref<SceneObject>()};
    t->Store().SetInt("Mode", 1);
    t->Store().SetInt("Level", 1);
    t->Frame(0);

    EXPECT_TRUE(level.ActiveSelf());
    EXPECT_EQ(gm.TotalTime, 110);
    EXPECT_EQ(gm.Alive, 4);
    for (const char* line :
         {"'TimeText' is not set", "'fp' is not set", "'Player2' is not set",
          "'WeaponsHolder' is not set", "Levels[1] is not set",
          "Levels[2] is missing: the list has 2 entries", "Levels[9] is missing",
          "Mode1PlayerPoints[0] is missing: the list has 0 entries",
          "no SoundController in the loaded scenes", "no weapon inventory on 'WeaponsHolder'"})
        EXPECT_TRUE(t.Log().Contains(line)) << line;

    for (const char* operation :
         {"SetEnemyCount", "PauseBtn", "ResumeBtn", "OnPlayerDie", "ReviveYes",
          "onRewardedVideoCompleted", "SetEnemyCount", "SetEnemyCount", "SetEnemyCount"})
        EXPECT_TRUE(gm.CallOperation(operation, {})) << operation;
    t.Advance(3);
    EXPECT_TRUE(t.Log().Contains("no mouse look on the parent of the main camera"));
    EXPECT_TRUE(t.Log().Contains("no kit player on 'Player2'"));
    EXPECT_EQ(t->Store().GetText("GameOver"), "LevelComplete");
}

} // namespace
