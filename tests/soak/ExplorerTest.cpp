// The explorer over the game's real scenes on a file-backed store: a short run of a few seeds
// here, the long form (FPS_EXPLORE_SEEDS seeds of FPS_EXPLORE_ACTIONS actions, 50 x 2,000 in
// the explore target) beside it; FPS_EXPLORE_SEED sets the first seed, to replay a reported one.
// Then the explorer itself: one seed plays one run, and a check catches the fault it stands for.
#include "tests/soak/Explorer.h"
#include "state/GameController.h"
#include "tests/soak/SoakWorld.h"
#include "tests/support/EnvironmentCount.h"

#include <gtest/gtest.h>

#include <iostream>

namespace {

constexpr std::uint64_t kFirstSeed = 1501;
constexpr int kShortSeeds = 3;
constexpr int kShortActions = 400;

Explorer::Outcome Explore(std::uint64_t seed, int actions,
                          std::function<void(SoakWorld&, int)> afterAction = {}) {
    SoakWorld world(seed);
    Explorer explorer(world.engine, seed, world.storeFile);
    if (afterAction) explorer.afterAction = [&](int action) { afterAction(world, action); };
    return explorer.Run(actions);
}

TEST(Explorer, EveryCheckHoldsAfterEveryActionOfACarelessPlayer) {
    using testing_support::CountFromEnvironment;
    const int seeds = CountFromEnvironment("FPS_EXPLORE_SEEDS", kShortSeeds);
    const int actions = CountFromEnvironment("FPS_EXPLORE_ACTIONS", kShortActions);
    const int first = CountFromEnvironment("FPS_EXPLORE_SEED", static_cast<int>(kFirstSeed));
    if (seeds == 0 || actions == 0 || first == 0) return;
    Explorer::Tally total;
    for (int i = 0; i < seeds; ++i) {
        const std::uint64_t seed =
            static_cast<std::uint64_t>(first) + static_cast<std::uint64_t>(i);
        const Explorer::Outcome outcome = Explore(seed, actions);
        ASSERT_TRUE(outcome.held) << outcome.failure;
        const Explorer::Tally& t = outcome.tally;
        total.taps += t.taps;
        total.refusedTaps += t.refusedTaps;
        total.shots += t.shots;
        total.knifeFromBehind += t.knifeFromBehind;
        total.missions += t.missions;
        total.completions += t.completions;
        total.revives += t.revives;
        total.adReports += t.adReports;
        total.frames += t.frames;
    }
    std::cout << "explorer: " << seeds << " seeds x " << actions << " actions in " << total.frames
              << " frames: " << total.taps << " taps (" << total.refusedTaps << " not taken), "
              << total.shots << " bursts of fire (" << total.knifeFromBehind
              << " with the knife from behind), " << total.missions << " missions, "
              << total.completions << " paid, " << total.revives << " revives, " << total.adReports
              << " ad reports\n";
    EXPECT_GT(total.missions, 0) << "the explorer never reached a mission";
}

TEST(Explorer, OneSeedPlaysOneRun) {
    const Explorer::Outcome first = Explore(kFirstSeed, 150);
    const Explorer::Outcome again = Explore(kFirstSeed, 150);
    ASSERT_TRUE(first.held) << first.failure;
    EXPECT_EQ(again.tally.frames, first.tally.frames);
    EXPECT_EQ(again.tally.taps, first.tally.taps);
    EXPECT_EQ(again.tally.missions, first.tally.missions);
}

// A fault planted in the game after some actions stops the run there, with the seed, the last
// actions and the state tree.
TEST(Explorer, ACheckCatchesItsFaultAndSaysWhereItWas) {
    const struct {
        const char* fault;
        std::function<void(SoakWorld&)> plant;
        const char* caught;
    } cases[] = {
        {"coins for nothing",
         [](SoakWorld&) { GameController::Instance()->GetCurrencyController().AddCoins(75); },
         "where the explorer counted 75 x "},
        {"a mission unlocked for nothing",
         [](SoakWorld&) {
             GameData& data = GameController::Instance()->GetGameData();
             data.SetHighLevel(data.HighLevel() + 1);
         },
         "was earned"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        const Explorer::Outcome outcome =
            Explore(kFirstSeed, 40, [&](SoakWorld& world, int action) {
                if (action == 30) c.plant(world);
            });
        ASSERT_FALSE(outcome.held);
        for (const std::string& part :
             {std::string("explorer broke at action 30 of 40, seed ") + std::to_string(kFirstSeed),
              std::string(c.caught), std::string("last actions:"), std::string("state: {")})
            EXPECT_NE(outcome.failure.find(part), std::string::npos) << "no \"" << part << "\" in\n"
                                                                     << outcome.failure;
    }
}

} // namespace
