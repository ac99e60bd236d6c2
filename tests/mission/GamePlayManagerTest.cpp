// The mission set-up (environment from CurrentEnv, the player on one of its positions, enemy
// counts by mission, distinct positions, the counter), the kill count up to and beyond the
// last enemy, and the revive, all on the small gameplay scene with the kit's own damage.
#include "tests/mission/MissionWorld.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using mission_testing::MissionOptions;
using mission_testing::MissionWorld;

// Compares places rather than identities: being within 0.001 of one spot is enough, which absorbs
// float rounding. An empty list gives false, so a world without spots fails its check instead of
// passing unnoticed.
bool OnOneOf(const engine::SceneObject& object, const std::vector<engine::SceneObject*>& spots) {
    return std::any_of(spots.begin(), spots.end(), [&](const engine::SceneObject* s) {
        return engine::Vector3::Distance(s->Position(), object.Position()) < 1e-3f;
    });
}

TEST(GamePlayManagerSetUp, TheEnvironmentFollowsCurrentEnvAndIsStoredForTheRestart) {
    struct Case {
        const char* stored;
        int sceneRand;
        const char* expected;
    };
    // The first two rows set the scene's rand against the stored name (0 leads to industrial, 1
    // and 5 to port), so a set-up that went by rand alone would fail them. The last two have a
    // name that decides nothing, and there rand does.
    const Case cases[] = {
        {"industrial", 1, "industrial"},
        {"port", 0, "port"},
        {"harbour", 0, "industrial"}, // an unknown name leaves the scene's rand
        {"harbour", 5, "port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " with rand " + std::to_string(c.sceneRand));
        MissionOptions options;
        options.env = c.stored;
        options.sceneRand = c.sceneRand;
        MissionWorld w(options);
        w.Load();
        const bool port = std::string(c.expected) == "port";
        // With harbour stored and rand 5 this reads port: the unknown name has been replaced by
        // the one in use, so the next load finds a name that decides.
        EXPECT_EQ(w.Data().CurrentEnv(), c.expected);
        EXPECT_NE(w.t->FindObject(c.expected), nullptr) << "a copy of its template";
        EXPECT_EQ(w.t->FindObject(port ? "industrial" : "port"), nullptr);
        EXPECT_TRUE(OnOneOf(*w.playerObject, port ? w.portPlayerSpots : w.industPlayerSpots));
        for (const kit::EnemyDamage* enemy : w.Enemies())
            EXPECT_TRUE(OnOneOf(enemy->Object(), port ? w.portEnemySpots : w.industEnemySpots));
    }
}

TEST(GamePlayManagerSetUp, AnEmptyCurrentEnvDrawsBothAndARestartKeepsTheDrawnOne) {
    std::set<std::string> drawn;
    // Twelve separate worlds, each with its own seed and no stored name. The set gathers what they
    // drew, and the check after the loop fails if every seed gave the same environment.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        MissionOptions options;
        options.seed = seed;
        MissionWorld w(options);
        w.Load();
        const std::string first = w.Data().CurrentEnv();
        drawn.insert(first);
        w.Load(); // Restart: the stored name decides now
        EXPECT_EQ(w.Data().CurrentEnv(), first) << "seed " << seed;
        // After the restart rand must agree with the stored name, non-zero for port and 0 for
        // industrial, whatever the second load might have drawn.
        EXPECT_EQ(w.manager->rand != 0, first == "port");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"industrial", "port"}));
}

TEST(GamePlayManagerSetUp, EnemyCountsByMissionOnDistinctPositionsWithTheCounter) {
    struct Case {
        int level;
        int positions;
        int fewest;
        int most;
    };
    // Missions 15 and 16 sit on either side of the step from at most 6 enemies to at most 9. The
    // last two rows are short of positions: 6 of them hold the most down to 5, and 4 leave no
    // choice but 4.
    const Case cases[] = {
        {1, 10, 4, 6}, {15, 10, 4, 6}, {16, 10, 4, 9}, {40, 6, 4, 5}, {16, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.level) + " with " + std::to_string(c.positions) +
                     " positions");
        std::set<int> counts;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            MissionOptions options;
            options.seed = seed;
            options.level = c.level;
            options.env = "industrial";
            options.industEnemyPositions = c.positions;
            MissionWorld w(options);
            w.Load();
            const int n = w.manager->maxEnemies;
            counts.insert(n);
            const std::vector<kit::EnemyDamage*> enemies = w.Enemies();
            ASSERT_EQ(static_cast<int>(enemies.size()), n);
            // Duplicates collapse in a set, so its size reaches n only when the manager picked n
            // different position numbers.
            std::set<int> spots(w.manager->enemyArray.begin(), w.manager->enemyArray.end());
            EXPECT_EQ(static_cast<int>(spots.size()), n) << "no shared position";
            // The same rule checked on the ground: different numbers could still lead to one
            // place. Height is left out, so two enemies stacked at one x and z count as sharing
            // it.
            std::set<std::pair<float, float>> places;
            for (const kit::EnemyDamage* e : enemies)
                places.emplace(e->Object().Position().x, e->Object().Position().z);
            EXPECT_EQ(static_cast<int>(places.size()), n);
            EXPECT_EQ(w.manager->arrayCheckCount, 0);
            EXPECT_EQ(w.killedText->text, "Killed : 0/" + std::to_string(n));
        }
        // Both ends must really turn up within the 40 seeds, not merely bound the counts. A change
        // in the order or number of random draws can therefore fail here although the range itself
        // is still right.
        EXPECT_EQ(*counts.begin(), c.fewest);
        EXPECT_EQ(*counts.rbegin(), c.most);
    }
}

// Scene content with fewer positions than the mission asks for would draw for ever; the
// mission is then to kill the enemies that stand, or it could never end.
TEST(GamePlayManagerSetUp, TooFewEnemyPositionsSpawnWhatFitsAndThoseAreTheMission) {
    MissionOptions options;
    options.env = "port";
    // Three is below the 4 that the count test finds as the fewest, so the shortage does not hang
    // on a lucky draw.
    options.portEnemyPositions = 3;
    MissionWorld w(options);
    w.Load();
    EXPECT_EQ(w.Enemies().size(), 3u);
    EXPECT_EQ(w.Lines("only 3 of its enemy positions are free"), 1);
    EXPECT_EQ(w.manager->maxEnemies, 3);
    EXPECT_EQ(w.killedText->text, "Killed : 0/3");
    // Completion compares kills with the lowered maxEnemies. Had a drawn 4 been kept, the third
    // kill would leave nobody to shoot and the mission open.
    ASSERT_TRUE(w.FireUntilKills(3));
    EXPECT_EQ(w.Data().LevelStatus(), "Complete");
    EXPECT_TRUE(w.banner->ActiveSelf());
}

TEST(GamePlayManagerSetUp, TheMissionWeaponIsEquippedWhateverTheStoredWeaponNumber) {
    MissionOptions options;
    options.weaponId = 3;
    MissionWorld w(options);
    w.t->Store().SetInt("Weapon", 1); // the inventory's own start would pick slot 1
    w.Load();
    // Weapon id 3 means slot 4, one further than the id, while the stored number 1 would give slot
    // 1. As the two differ, the slot shows which of them won.
    EXPECT_EQ(w.inventory->CurrentSlot(), 4);
    EXPECT_EQ(w.manager->weaponBhvr.Get(), w.inventory->WeaponAt(4));
}

TEST(GamePlayManagerKills, WeaponFireCountsEachKillCompletesOnceAndCountsBeyondTheLast) {
    MissionOptions options;
    options.env = "industrial";
    MissionWorld w(options);
    w.Load();
    const int n = w.manager->maxEnemies;
    testing_support::Timeline timeline;
    // Listening starts before the first shot, so a result request made too early, by a kill before
    // the last, would be counted as well.
    timeline.Listen(UIViewController::fadeIn, "fadeIn");
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        ASSERT_TRUE(w.FireUntilKills(1));
        EXPECT_EQ(w.killedText->text, "Killed : " + std::to_string(k) + "/" + std::to_string(n));
        EXPECT_EQ(w.banner->ActiveSelf(), k == n);
        EXPECT_EQ(w.Data().LevelStatus(), k == n ? "Complete" : "");
    }
    EXPECT_TRUE(w.Enemies().empty());

    // One more enemy than the mission has, e.g. a copy left by scene content.
    w.Data().SetLevelStatus("Failed");
    w.t->Copy(*w.manager->enemyTemplate, w.industEnemySpots[0]->Position(),
              w.industEnemySpots[0]->Rotation());
    ASSERT_TRUE(w.FireUntilKills(1));
    EXPECT_EQ(w.killedText->text, "Killed : " + std::to_string(n + 1) + "/" + std::to_string(n));
    // Failed was stored by hand after the mission had completed; a second completion would
    // overwrite it with Complete.
    EXPECT_EQ(w.Data().LevelStatus(), "Failed") << "not completed again";
    // Gives a delayed request time to arrive before counting. The single entry belongs to the kill
    // that completed the mission, and the extra kill must add none.
    w.t.Advance(5);
    EXPECT_EQ(timeline.Entries().size(), 1u) << "one result request";
}

TEST(GamePlayManagerRevive, TheRevivedPlayerStandsWhereItFellWithFullHealthAndTheWeapon) {
    MissionOptions options;
    options.env = "industrial";
    MissionWorld w(options);
    w.Load();
    ASSERT_TRUE(w.FireUntilKills(2));
    // Moved off its starting spot, so a revive that put the player back at the start would be
    // noticed. The position is read after the step, which may still move the player.
    w.playerObject->SetPosition({0, 0, 3});
    w.t.Step();
    const engine::Vector3 fell = w.playerObject->Position();
    w.player->Damage(150);
    ASSERT_FALSE(w.playerObject->ActiveSelf());
    w.inventory->Current()->haveWeapon = false; // as a kit that drops the weapon at death would

    w.manager->RevivePlayer();
    EXPECT_TRUE(w.playerObject->ActiveSelf());
    EXPECT_EQ(w.player->hitPoints, 100);
    EXPECT_EQ(engine::Vector3::Distance(w.playerObject->Position(), fell), 0);
    EXPECT_TRUE(w.look->IsActiveAndEnabled());
    EXPECT_EQ(w.inventory->CurrentSlot(), 3);
    EXPECT_TRUE(w.inventory->Current()->haveWeapon);
    // The two kills from before the death still count, and the status stays as the death left it:
    // reviving does not begin the mission again.
    EXPECT_EQ(w.manager->enemyKillCount, 2);
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");
    EXPECT_TRUE(w.player->IsProtected()) << "for the kit's seconds, among the enemies";
    // Without protection this hit would leave 20 of the 100 hit points.
    w.player->Damage(80);
    EXPECT_EQ(w.player->hitPoints, 100);
    ASSERT_TRUE(w.FireUntilKills(1)) << "and plays on";
}

} // namespace
