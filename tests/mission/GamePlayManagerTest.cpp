// The mission set-up on the shipped gameplay scene (environment from CurrentEnv, the player on
// one of its positions, enemy counts by mission, distinct positions, the counter), the kill
// count up to and beyond the last enemy, and the revive. Scene content with other positions or
// another rand is the shipped manager changed before it starts.
#include "tests/support/GamePlayWorld.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

using testing_support::GamePlayOptions;
using testing_support::GamePlayWorld;
using Spots = std::vector<engine::Ref<engine::SceneObject>>;

// Matches by place, not by identity: the object must stand within 1 mm of a listed spot, height
// included. An empty reference in the list is skipped, and an empty list matches nothing.
bool OnOneOf(const engine::SceneObject& object, const Spots& spots) {
    return std::any_of(spots.begin(), spots.end(), [&](const engine::Ref<engine::SceneObject>& s) {
        return s.Get() && engine::Vector3::Distance(s->Position(), object.Position()) < 1e-3f;
    });
}

// Sets the environment alone; every other option keeps its default.
GamePlayOptions In(const char* env) {
    GamePlayOptions options;
    options.env = env;
    return options;
}

TEST(GamePlayManagerSetUp, TheEnvironmentFollowsCurrentEnvAndIsStoredForTheRestart) {
    struct Case {
        const char* stored;
        int sceneRand;
        const char* expected;
    };
    // A known name wins over the scene's rand: "port" with rand 0 still gives port. With an
    // unknown name rand decides, and any value but 0 means port, hence the row with 5.
    const Case cases[] = {
        {"industrial", 1, "industrial"},
        {"port", 0, "port"},
        {"harbour", 0, "industrial"}, // an unknown name leaves the scene's rand
        {"harbour", 5, "port"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " with rand " + std::to_string(c.sceneRand));
        GamePlayWorld w(In(c.stored));
        w.Load([&](GamePlayManager& m) { m.rand = c.sceneRand; });
        const bool port = std::string(c.expected) == "port";
        // The stored name must be the one really used, so "harbour" with rand 0 has to read
        // "industrial" afterwards, or a restart would face the unknown name again.
        EXPECT_EQ(w.Data().CurrentEnv(), c.expected);
        EXPECT_NE(w.t->FindObject(c.expected), nullptr) << "a copy of its template";
        EXPECT_EQ(w.t->FindObject(port ? "industrial" : "port"), nullptr);
        const GamePlayManager& m = *w.manager;
        EXPECT_TRUE(
            OnOneOf(*w.playerObject, port ? m.portPlayerPositions : m.industPlayerPositions));
        // With no enemies this loop would pass without checking anything; the tests on enemy
        // counts below cover that case.
        for (const kit::EnemyDamage* enemy : w.Enemies())
            EXPECT_TRUE(
                OnOneOf(enemy->Object(), port ? m.portEnemyPositions : m.industEnemyPositions));
    }
}

// The seeds are fixed, so the draws repeat from run to run; the twelve together have to produce
// both environments.
TEST(GamePlayManagerSetUp, AnEmptyCurrentEnvDrawsBothAndARestartKeepsTheDrawnOne) {
    std::set<std::string> drawn;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        GamePlayOptions options;
        options.seed = seed;
        GamePlayWorld w(options);
        w.Load();
        const std::string first = w.Data().CurrentEnv();
        drawn.insert(first);
        w.Load(); // Restart: the stored name decides now
        EXPECT_EQ(w.Data().CurrentEnv(), first) << "seed " << seed;
        // Read after the second load, so this shows that the manager's rand was brought in line
        // with the stored name and not drawn afresh.
        EXPECT_EQ(w.manager->rand != 0, first == "port");
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"industrial", "port"}));
}

TEST(GamePlayManagerSetUp, EnemyCountsByMissionOnDistinctPositionsWithTheCounter) {
    struct Case {
        int level;
        std::size_t positions; // of the hall's, the first ones kept
        int fewest;
        int most;
    };
    // In these rows missions 1 and 15 reach 6 enemies at most, while from mission 16 the most is
    // one below the number of positions: 12 give 11, 10 give 9, 6 give 5. The fewest stays 4, so 4
    // positions give exactly 4.
    const Case cases[] = {
        {1, 12, 4, 6},  {15, 10, 4, 6}, {16, 12, 4, 11},
        {16, 10, 4, 9}, {40, 6, 4, 5},  {16, 4, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.level) + " with " + std::to_string(c.positions) +
                     " positions");
        // Collects the count drawn under each seed. The set is ordered, so its first and last
        // elements are the extremes, and both must really turn up within the 40 seeds, not merely
        // bound them.
        std::set<int> counts;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            GamePlayOptions options = In("industrial");
            options.seed = seed;
            options.level = c.level;
            GamePlayWorld w(options);
            w.Load([&](GamePlayManager& m) {
                // Resizing upwards would add empty references instead of dropping positions. A
                // failed ASSERT here leaves only the lambda, so the test itself would run on.
                ASSERT_GE(m.industEnemyPositions.size(), c.positions);
                m.industEnemyPositions.resize(c.positions);
            });
            const int n = w.manager->maxEnemies;
            counts.insert(n);
            const std::vector<kit::EnemyDamage*> enemies = w.Enemies();
            ASSERT_EQ(static_cast<int>(enemies.size()), n);
            // Duplicates collapse in a set, so one position drawn twice would leave fewer than n
            // entries.
            std::set<int> spots(w.manager->enemyArray.begin(), w.manager->enemyArray.end());
            EXPECT_EQ(static_cast<int>(spots.size()), n) << "no shared position";
            // The same rule checked on the enemies themselves, independent of the manager's own
            // record. Only x and z count, so two enemies stacked at different heights would also
            // be caught.
            std::set<std::pair<float, float>> places;
            for (const kit::EnemyDamage* e : enemies)
                places.emplace(e->Object().Position().x, e->Object().Position().z);
            EXPECT_EQ(static_cast<int>(places.size()), n);
            EXPECT_EQ(w.manager->arrayCheckCount, 0);
            EXPECT_EQ(w.killedText->text, "Killed : 0/" + std::to_string(n));
        }
        EXPECT_EQ(*counts.begin(), c.fewest);
        EXPECT_EQ(*counts.rbegin(), c.most);
    }
}

// Scene content with fewer positions than the mission asks for would draw for ever; the
// mission is then to kill the enemies that stand, or it could never end.
TEST(GamePlayManagerSetUp, TooFewEnemyPositionsSpawnWhatFitsAndThoseAreTheMission) {
    // Three positions are fewer than the smallest count in the table above, 4, so the set-up has
    // to stop short and lower maxEnemies to 3.
    GamePlayWorld w(In("port"));
    w.Load([](GamePlayManager& m) { m.portEnemyPositions.resize(3); });
    EXPECT_EQ(w.Enemies().size(), 3u);
    EXPECT_EQ(w.Lines("only 3 of its enemy positions are free"), 1);
    EXPECT_EQ(w.manager->maxEnemies, 3);
    EXPECT_EQ(w.killedText->text, "Killed : 0/3");
    ASSERT_TRUE(w.Kill(3));
    EXPECT_EQ(w.Data().LevelStatus(), "Complete");
    EXPECT_TRUE(w.banner->ActiveSelf());
}

TEST(GamePlayManagerSetUp, TheMissionWeaponIsEquippedWhateverTheStoredWeaponNumber) {
    GamePlayOptions options;
    options.weaponId = 3;
    GamePlayWorld w(options);
    // Must be stored before Load, since the inventory reads it as it starts. Slots lie one above
    // the weapon id, so id 3 is expected in slot 4.
    w.t->Store().SetInt("Weapon", 1); // the inventory's own start would pick slot 1
    w.Load();
    EXPECT_EQ(w.inventory->CurrentSlot(), 4);
    EXPECT_EQ(w.manager->weaponBhvr.Get(), w.inventory->WeaponAt(4));
}

TEST(GamePlayManagerKills, WeaponFireCountsEachKillCompletesOnceAndCountsBeyondTheLast) {
    GamePlayWorld w(In("industrial"));
    w.Load();
    const int n = w.manager->maxEnemies;
    testing_support::Timeline timeline;
    // Listens from after the load until the end of the test, so the single entry expected below
    // covers both the last kill and the extra one.
    timeline.Listen(UIViewController::fadeIn, "fadeIn");
    for (int k = 1; k <= n; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k));
        ASSERT_TRUE(w.FireUntilKills(1));
        EXPECT_EQ(w.killedText->text, "Killed : " + std::to_string(k) + "/" + std::to_string(n));
        // The banner and the status must change exactly at kill n: a completion one kill early or
        // late fails here.
        EXPECT_EQ(w.banner->ActiveSelf(), k == n);
        EXPECT_EQ(w.Data().LevelStatus(), k == n ? "Complete" : "");
    }
    EXPECT_TRUE(w.Enemies().empty());

    // One more enemy than the mission has, e.g. a copy left by scene content.
    w.Data().SetLevelStatus("Failed");
    const engine::SceneObject& spot = *w.manager->industEnemyPositions[0];
    w.t->Copy(*w.manager->enemyTemplate, spot.Position(), spot.Rotation());
    ASSERT_TRUE(w.FireUntilKills(1));
    EXPECT_EQ(w.killedText->text, "Killed : " + std::to_string(n + 1) + "/" + std::to_string(n));
    EXPECT_EQ(w.Data().LevelStatus(), "Failed") << "not completed again";
    // Gives a delayed second request time to arrive before the entries are counted.
    w.t.Advance(5);
    EXPECT_EQ(timeline.Entries().size(), 1u) << "one result request";
}

TEST(GamePlayManagerRevive, TheRevivedPlayerStandsWhereItFellWithFullHealthAndTheWeapon) {
    GamePlayWorld w(In("industrial"));
    w.Load();
    // Two kills beforehand give the revive a count it could lose; it must still be 2 afterwards.
    ASSERT_TRUE(w.Kill(2));
    w.playerObject->SetPosition({0, 0, 3}); // far from every player position
    // The position is read after a step, once the move has been played through, because the
    // comparison after the revive allows no distance at all.
    w.t.Step();
    const engine::Vector3 fell = w.playerObject->Position();
    // More than the full 100 points, so one blow kills, which shows as the player's object going
    // inactive.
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
    EXPECT_EQ(w.manager->enemyKillCount, 2);
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");
    EXPECT_TRUE(w.player->IsProtected()) << "for the kit's seconds, among the enemies";
    // Without the protection this would leave 20 points.
    w.player->Damage(80);
    EXPECT_EQ(w.player->hitPoints, 100);
    ASSERT_TRUE(w.FireUntilKills(1)) << "and plays on, aiming and firing";
}

} // namespace
