// Whole missions of the shipped gameplay scene through the kit, headless: set-up, every enemy
// shot down by the player's own aimed fire with the mission's weapon, the result paying 75 coins
// and unlocking the next mission; and a death revived by a rewarded video from the simulated
// networks before the mission is completed.
#include "ads/IVideoAds.h"
#include "platform/ads/VideoNetwork.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/GamePlayWorld.h"

#include <gtest/gtest.h>

namespace {

using testing_support::GamePlayOptions;
using testing_support::GamePlayWorld;

GamePlayOptions FirstMission(bool ads) {
    GamePlayOptions options;
    options.level = 1;
    options.highLevel = 1;
    options.weaponId = 0; // the submachine gun
    if (ads) options.policy = ads_testing::Automatic();
    return options;
}

// Shoots every enemy, then lets the result run its four seconds.
void WinAndCollect(GamePlayWorld& w) {
    const int n = w.manager->maxEnemies;
    ASSERT_TRUE(w.FireUntilKills(n - w.manager->enemyKillCount));
    EXPECT_TRUE(w.Enemies().empty());
    EXPECT_EQ(w.killedText->text, "Killed : " + std::to_string(n) + "/" + std::to_string(n));
    EXPECT_TRUE(w.banner->ActiveSelf());
    w.t.Advance(4);
    EXPECT_TRUE(w.gameOver->IsShown());
    EXPECT_EQ(w.result->text, "Completed");
    EXPECT_EQ(w.total->text, ": 75");
}

// The first mission in both environments: the seeds draw the hall and the quay.
TEST(WholeMission, EveryEnemyShotDownPays75AndUnlocksTheNextMission) {
    for (const std::uint64_t seed : {1, 3}) {
        GamePlayOptions options = FirstMission(false);
        options.seed = seed;
        GamePlayWorld w(options);
        w.Load();
        SCOPED_TRACE("seed " + std::to_string(seed) + " in " + w.Data().CurrentEnv());
        const int n = w.manager->maxEnemies;
        ASSERT_GE(n, 4);
        ASSERT_LE(n, 6);
        EXPECT_EQ(w.killedText->text, "Killed : 0/" + std::to_string(n));
        EXPECT_EQ(w.inventory->CurrentSlot(), 1);
        EXPECT_FALSE(w.Data().CurrentEnv().empty());
        const int coins = w.Coins();
        WinAndCollect(w);
        EXPECT_EQ(w.Coins(), coins + 75);
        EXPECT_EQ(w.Data().HighLevel(), 2);
        EXPECT_EQ(w.Data().LevelStatus(), "Complete");

        w.Press("NextBtn");
        ASSERT_TRUE(w.AwaitNewMission()) << "mission 2 set up";
        EXPECT_EQ(w.Data().CurrentLevel(), 2);
    }
}

TEST(WholeMission, ADeathRevivedByARewardedVideoStillCompletes) {
    GamePlayWorld w(FirstMission(true));
    ASSERT_NE(w.facade, nullptr);
    w.t.Advance(14); // the ad providers have loaded once
    w.Load();
    ASSERT_TRUE(w.FireUntilKills(2));

    w.player->Damage(60);
    w.player->Damage(60);
    ASSERT_FALSE(w.playerObject->ActiveSelf());
    ASSERT_TRUE(w.revive->IsShown());
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");

    w.Press("ReviveYes");
    EXPECT_EQ(adnet::VideoNetwork::Current().ShowingPlacement(), IVideoAds::kRewardedPlacement);
    w.t.Step();
    EXPECT_FALSE(w.playerObject->ActiveSelf()) << "not before the video's end";
    for (int i = 0; i < 500 && !w.playerObject->ActiveSelf(); ++i)
        w.t.Step();
    ASSERT_TRUE(w.playerObject->ActiveSelf()) << "the video played to its reward";
    EXPECT_EQ(w.player->hitPoints, 100);
    EXPECT_EQ(w.manager->enemyKillCount, 2);
    w.t.Advance(1);
    EXPECT_FALSE(w.revive->IsShown());
    EXPECT_FALSE(w.gameOver->IsShown());

    const int coins = w.Coins();
    WinAndCollect(w);
    EXPECT_EQ(w.Data().LevelStatus(), "Complete");
    EXPECT_EQ(w.Coins(), coins + 75);
    EXPECT_EQ(w.Data().HighLevel(), 2);
}

} // namespace
