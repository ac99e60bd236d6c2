// Killing the game while it plays: a child plays mission after mission on one data folder and is
// killed with SIGKILL at seeded random moments, 200 times. After each kill the next start must
// read the store as the child's last finished write left it (within a write: that write or the
// one before), with nothing set aside, and play on from there.
#include "platform/engine/PreferenceStore.h"
#include "tests/crash/PlayingChild.h"
#include "tests/support/EnvironmentCount.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <csignal>
#include <sys/wait.h>

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using engine::StoreEntries;
using engine::StoreFile;
using std::chrono::microseconds;
using testing_support::LogCapture;
using testing_support::TempFolder;

constexpr int kKills = 200;
// Game seconds per wall second. The sanitizer build on two cores keeps about this pace in a
// mission, and the optimised build is held to it, so one delay means the same moment in both:
// the store loads in the first ~40 ms, the splash and menus last to ~0.4 s, the first mission's
// result is written at ~0.85 s and each later one ~0.4 s after the one before.
constexpr double kGameSpeed = 12.0;
// Long enough for any planned write; a game that stops saving for this long is stuck.
constexpr auto kWriteWait = std::chrono::seconds(20);

struct Progress {
    int highest = 1;
    int coins = 0;
};

int StoredNumber(const StoreEntries& entries, const char* key, int fallback) {
    const auto it = entries.find(std::string_view(key));
    if (it == entries.end()) return fallback;
    const auto* text = std::get_if<std::string>(&it->second);
    int value = fallback;
    if (!text ||
        std::from_chars(text->data(), text->data() + text->size(), value).ec != std::errc())
        ADD_FAILURE() << key << " is not a stored number";
    return value;
}

Progress ProgressOf(const std::string& document) {
    StoreEntries entries;
    std::string error;
    if (!StoreFile::Parse(document, entries, error)) {
        ADD_FAILURE() << "the child announced a document the store cannot read: " << error;
        return {};
    }
    return {StoredNumber(entries, "kHighestLevel", 1), StoredNumber(entries, "kCoins", 0)};
}

// Where a kill falls: within the first 50 ms (start-up, some within the first few), at a
// uniform moment of the first second (start-up, menus, the first mission and its result), or
// just after the game announced one of its first writes (within that write, or just after it).
struct KillPlan {
    enum class Moment { Early, Anywhere, AtWrite } moment = Moment::Anywhere;
    microseconds delay{0};  // from the start, or from the announcement
    std::size_t writes = 0; // for AtWrite: the announcement to wait for
};

KillPlan Plan(std::mt19937& random) {
    const int pick = std::uniform_int_distribution<int>(0, 99)(random);
    if (pick < 25) {
        return {KillPlan::Moment::Early,
                microseconds(std::uniform_int_distribution<int>(0, 50'000)(random)), 0};
    }
    if (pick < 50) {
        return {KillPlan::Moment::AtWrite,
                microseconds(std::uniform_int_distribution<int>(0, 1'500)(random)),
                std::uniform_int_distribution<std::size_t>(1, 3)(random)};
    }
    return {KillPlan::Moment::Anywhere,
            microseconds(std::uniform_int_distribution<int>(0, 1'000'000)(random)), 0};
}

std::string LogLines(const LogCapture& log) {
    std::string text;
    for (const auto& line : log.Sink().Lines())
        text += std::string(engine::LevelName(line.level)) + ": " + line.text + "\n";
    return text;
}

TEST(GameKill, EveryStartReadsTheLastOrTheWriteBeforeAndPlaysOn) {
    TempFolder data;
    TempFolder logs;
    const auto storePath = data / "preferences.json";
    const auto errorFile = logs / "child-stderr.txt";
    std::mt19937 random(20261223);
    const auto began = std::chrono::steady_clock::now();

    std::string lastLoaded = StoreFile::Serialize({}); // a new player's folder
    Progress kept;                                     // what no later start may fall below
    int moments[3] = {};                               // by KillPlan::Moment
    int beforeLoad = 0, beforeAnyWrite = 0, withinWrite = 0, betweenRenames = 0;

    // Fewer where the game is emulated.
    const int kills = testing_support::CountFromEnvironment("FPS_CRASH_KILLS", kKills);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const KillPlan plan = Plan(random);
        // Left missing by a kill between renames until the game's next write.
        const bool missingAtStart = !data.Holds("preferences.json");
        PlayingChild child(
            {FPS_CRASH_CHILD, data.Path(), errorFile, random(), kGameSpeed, FPS_CRASH_EMULATOR});
        ++moments[static_cast<std::size_t>(plan.moment)];
        bool alive = true;
        if (plan.moment == KillPlan::Moment::AtWrite) {
            alive = child.ReadUntil(child.Started() + kWriteWait, plan.writes);
            ASSERT_TRUE(!alive || child.Writes() >= plan.writes)
                << "no write " << plan.writes << " within " << kWriteWait.count() << " s\n"
                << logs.Read("child-stderr.txt");
            if (alive) alive = child.ReadUntil(PlayingChild::Clock::now() + plan.delay);
        } else {
            alive = child.ReadUntil(child.Started() + plan.delay);
        }
        const int status = child.Kill();
        ASSERT_TRUE(alive && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself, status " << status << "\n"
            << logs.Read("child-stderr.txt");

        // The documents the file may have held, oldest first: the one the last start read, then
        // each the child announced before writing it. Once the child told that the file holds
        // the last one, nothing else will do; within that write, the one before will too.
        const std::vector<SaveReport>& reports = child.Reports();
        std::vector<std::string> documents{lastLoaded};
        bool lastHeld = true;
        for (std::size_t i = 0; i < reports.size(); ++i) {
            const SaveReport& report = reports[i];
            if (i == 0) {
                ASSERT_EQ(report.kind, SaveReport::Kind::Loaded);
                ASSERT_EQ(report.document, lastLoaded)
                    << "the game did not start from what the last start read";
            } else if (report.kind == SaveReport::Kind::Writing) {
                documents.push_back(report.document);
                lastHeld = false;
            } else {
                ASSERT_EQ(report.kind, SaveReport::Kind::Written);
                ASSERT_EQ(report.document, documents.back()) << "told of a write never announced";
                lastHeld = true;
            }
        }
        if (reports.empty()) ++beforeLoad;
        if (documents.size() == 1) ++beforeAnyWrite;
        if (!lastHeld) ++withinWrite;
        const std::string& last = documents.back();
        const std::string& before =
            lastHeld || documents.size() == 1 ? last : documents[documents.size() - 2];

        const bool currentThere = data.Holds("preferences.json");
        const bool lastGoodThere = data.Holds("preferences.last-good.json");
        if (!currentThere && lastGoodThere && !lastHeld) ++betweenRenames;

        LogCapture log;
        const PreferenceStore store(std::make_unique<StoreFile>(storePath));
        const std::string loaded = StoreFile::Serialize(store.Entries());
        ASSERT_TRUE(loaded == last || loaded == before)
            << (lastHeld ? "the store lost a completed write"
                         : "the store holds neither of the last two writes")
            << "\nloaded:\n"
            << loaded << "\nlast announced:\n"
            << last << "\nthe one before:\n"
            << before << "\nlog:\n"
            << LogLines(log);
        ASSERT_EQ(log.Count(LogLevel::Error), 0u) << LogLines(log);
        ASSERT_TRUE(data.NamesStartingWith("preferences.json.broken").empty() &&
                    data.NamesStartingWith("preferences.last-good.json.broken").empty())
            << "a copy was moved aside\n"
            << LogLines(log);
        // Only a kill between the two renames of a write leaves no file, and then the start
        // reads the last good copy: the write before.
        if (currentThere) {
            ASSERT_EQ(log.Count(LogLevel::Warning), 0u) << LogLines(log);
        } else if (lastGoodThere) {
            ASSERT_TRUE(!lastHeld || (missingAtStart && documents.size() == 1))
                << "the file went missing outside a write";
            ASSERT_EQ(log.Count(LogLevel::Warning, "using the last good copy"), 1u)
                << LogLines(log);
            ASSERT_EQ(loaded, before);
        }

        const std::size_t sure = lastHeld ? documents.size() : documents.size() - 1;
        for (std::size_t i = 0; i < sure; ++i) {
            const Progress earlier = ProgressOf(documents[i]);
            kept.highest = std::max(kept.highest, earlier.highest);
            kept.coins = std::max(kept.coins, earlier.coins);
        }
        const Progress now = ProgressOf(loaded);
        ASSERT_GE(now.highest, kept.highest) << "the highest mission went back";
        ASSERT_GE(now.coins, kept.coins) << "coins went back";
        kept = now;
        lastLoaded = loaded;
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::cout << "kills: " << moments[0] << " early, " << moments[1] << " anywhere, " << moments[2]
              << " at a write; " << beforeLoad << " before the store was read, " << beforeAnyWrite
              << " before the run's first write, " << withinWrite << " within a write ("
              << betweenRenames << " between its renames); highest mission " << kept.highest
              << ", coins " << kept.coins << "; " << seconds << " s\n";
    // Writes that completed stayed, so the game played on across the kills: the runs killed
    // at their third write alone each finish a mission, one run in twelve.
    EXPECT_GE(kept.highest, 1 + kills / 50);
}

} // namespace
