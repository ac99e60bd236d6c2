// The soak: the game's real scenes over a file-backed store in a fresh data folder, played by
// the soak bot mission after mission with every check after each one. FPS_SOAK_MISSIONS sets
// how many (the soak target plays 1,000), FPS_SOAK_SEED replays another seed. Then the bot
// itself: one seed plays one game, and each check catches the fault it stands for.
#include "platform/engine/StoreFile.h"
#include "state/GameController.h"
#include "tests/soak/LogWatch.h"
#include "tests/soak/SoakBot.h"
#include "tests/soak/SoakWorld.h"
#include "tests/support/EnvironmentCount.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

namespace {

constexpr std::uint64_t kSeed = 20261223;
constexpr int kShortRun = 120;

// The seed FPS_SOAK_SEED asks for (to replay a reported failure, or to explore), else the
// fixed one; nullopt (with a failure) for a bad value.
std::optional<std::uint64_t> SeedToPlay() {
    const char* text = std::getenv("FPS_SOAK_SEED");
    if (!text || !*text) return kSeed;
    const std::string_view value(text);
    std::uint64_t seed = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seed);
    if (error != std::errc{} || end != value.data() + value.size()) {
        ADD_FAILURE() << "FPS_SOAK_SEED must be a whole number, not \"" << value << "\"";
        return std::nullopt;
    }
    return seed;
}

void Print(const SoakBot::Outcome& outcome, const LogWatch& watch) {
    const SoakBot::Tally& t = outcome.tally;
    std::cout << "soak: " << t.missions << " missions in " << t.frames
              << " frames: " << t.completions << " completed, " << t.failures << " failed, "
              << t.abandoned << " left from the pause menu; " << t.purchases
              << " weapons bought for $" << t.coinsSpent << ", " << t.refusedPurchases
              << " buys refused; " << t.deaths << " deaths, " << t.revived << " revived; "
              << t.pauses << " pauses; highest mission " << t.highestMission << "; "
              << watch.Errors() << " error lines\n";
    for (const auto& [text, count] : watch.ErrorTexts())
        std::cout << "  error x" << count << ": " << text << "\n";
}

TEST(Soak, EveryCheckHoldsAfterEveryMission) {
    const int missions = testing_support::CountFromEnvironment("FPS_SOAK_MISSIONS", kShortRun);
    const std::optional<std::uint64_t> seed = SeedToPlay();
    if (missions == 0 || !seed) return;
    SoakWorld world(*seed);
    const SoakBot::Outcome outcome = world.Play(missions);
    Print(outcome, world.watch);
    ASSERT_TRUE(outcome.held) << outcome.failure;
    EXPECT_EQ(outcome.tally.missions, missions);
    if (missions < kShortRun) return;
    // A run this long has taken every road at least once, or the bot has stopped choosing.
    const SoakBot::Tally& t = outcome.tally;
    for (const auto& [count, road] : {std::pair{t.completions, "completion"},
                                      {t.failures, "failure"},
                                      {t.abandoned, "mission left from the pause menu"},
                                      {t.purchases, "purchase"},
                                      {t.refusedPurchases, "refused purchase"},
                                      {t.deaths, "death"},
                                      {t.revived, "revive"},
                                      {t.pauses, "pause"}})
        EXPECT_GT(count, 0) << "no " << road << " in " << missions << " missions";
}

TEST(Soak, OneSeedPlaysOneGame) {
    std::vector<std::string> first;
    {
        SoakWorld world(kSeed);
        const SoakBot::Outcome outcome = world.Play(6);
        ASSERT_TRUE(outcome.held) << outcome.failure;
        first = outcome.journal;
    }
    SoakWorld again(kSeed);
    const SoakBot::Outcome outcome = again.Play(6);
    ASSERT_TRUE(outcome.held) << outcome.failure;
    ASSERT_EQ(outcome.journal.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(outcome.journal[i], first[i]) << "mission " << i + 1;
}

// A fault planted in the game's state after mission 2 stops the run there, with the seed and
// the choices of that mission.
TEST(Soak, EachCheckCatchesItsFault) {
    const struct {
        const char* fault;
        std::function<void(SoakWorld&)> plant;
        const char* caught;
    } cases[] = {
        {"a reward paid twice",
         [](SoakWorld&) { GameController::Instance()->GetCurrencyController().AddCoins(75); },
         "where the bot counted 75 x "},
        {"a mission unlocked for nothing",
         [](SoakWorld&) {
             GameData& data = GameController::Instance()->GetGameData();
             data.SetHighLevel(data.HighLevel() + 1);
         },
         "was earned"},
        {"a stored mission below the first",
         [](SoakWorld&) { GameController::Instance()->GetGameData().SetCurrentLevel(0); },
         "the stored mission 0 lies outside 1 to the highest"},
        {"a weapon chosen but never bought",
         [](SoakWorld&) { GameController::Instance()->GetGameData().SetSelectedWeaponId(3); },
         "the current weapon 3 is not owned"},
        {"a change that never reached the file",
         [](SoakWorld& world) {
             world.engine.Flush();
             world.folder.Plant("preferences.json", engine::StoreFile::Serialize({}));
         },
         "in the game, absent from the file"},
    };
    for (const auto& c : cases) {
        SoakWorld world(kSeed);
        const SoakBot::Outcome outcome = world.Play(3, [&](int mission) {
            if (mission == 2) c.plant(world);
        });
        ASSERT_FALSE(outcome.held) << c.fault;
        EXPECT_EQ(outcome.tally.missions, 2) << c.fault;
        for (const std::string& part :
             {std::string("soak broke at mission 2 of 3, seed ") + std::to_string(kSeed) + ": ",
              std::string(c.caught), std::string("choices of mission 2:")})
            EXPECT_NE(outcome.failure.find(part), std::string::npos)
                << c.fault << ": no \"" << part << "\" in\n"
                << outcome.failure;
    }
}

} // namespace
