// Killing the game in the middle of saving: a child process saves sets of entries in a loop and
// is killed at random moments; every load afterwards must find one whole set, never a mix.
#include "platform/engine/PreferenceStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using engine::StoreEntries;
using engine::StoreFile;
using testing_support::LogCapture;
using testing_support::TempFolder;

constexpr int kPerType = 10;

// Every entry of save number n carries n, so entries from two saves can never pass as one.
void FillSet(PreferenceStore& store, std::int32_t n) {
    store.SetInt("n", n);
    for (int i = 0; i < kPerType; ++i) {
        const std::string suffix = std::to_string(i);
        store.SetInt("int" + suffix, n * 100 + i);
        store.SetFloat("float" + suffix, static_cast<float>(n) + static_cast<float>(i) / 16.0f);
        store.SetText("text" + suffix, "save " + std::to_string(n) + " entry " + suffix);
    }
}

// The n of a whole set, or nothing when the entries are anything else.
std::optional<std::int32_t> WholeSet(const StoreEntries& entries) {
    const auto n = entries.find("n");
    if (n == entries.end() || !std::holds_alternative<std::int32_t>(n->second)) return {};
    PreferenceStore expected;
    FillSet(expected, std::get<std::int32_t>(n->second));
    if (entries != expected.Entries()) return {};
    return std::get<std::int32_t>(n->second);
}

// Saves forever, telling the parent the n of its first completed save.
[[noreturn]] void SaveUntilKilled(const std::filesystem::path& path, int reportFd) {
    PreferenceStore store(std::make_unique<StoreFile>(path));
    std::int32_t n = store.GetInt("n");
    for (int round = 0; round < 1'000'000; ++round) {
        FillSet(store, ++n);
        if (!store.Save()) ::_exit(2);
        if (round == 0 && ::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
    ::_exit(0);
}

// The saver child; killed and reaped however the test ends.
class Saver {
public:
    explicit Saver(const std::filesystem::path& path) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            SaveUntilKilled(path, fds[1]);
        }
        ::close(fds[1]);
        reportFd_ = fds[0];
    }
    ~Saver() {
        Kill();
        if (reportFd_ >= 0) ::close(reportFd_);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    // The n of the child's first completed save, once it has one.
    std::optional<std::int32_t> WaitForFirstSave() const {
        std::int32_t n = 0;
        if (pid_ <= 0 || ::read(reportFd_, &n, sizeof n) != sizeof n) return {};
        return n;
    }
    // The child's wait status.
    int Kill() {
        int status = 0;
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
        }
        return status;
    }

private:
    pid_t pid_ = -1;
    int reportFd_ = -1;
};

TEST(StoreCrash, KilledMidSaveLeavesOneWholeSet) {
    TempFolder folder;
    const auto path = folder / "preferences.json";
    LogCapture log;
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> delayMicroseconds(0, 20'000);
    std::int32_t lastLoaded = 0;

    for (int kill = 0; kill < 200; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Saver saver(path);
        const auto firstSaved = saver.WaitForFirstSave();
        ASSERT_TRUE(firstSaved) << "the saver never completed a save";
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        const int status = saver.Kill();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver stopped by itself, status " << status;

        StoreFile file(path);
        const auto loaded = WholeSet(file.Load());
        ASSERT_TRUE(loaded) << "not one whole set:\n" << folder.Read("preferences.json");
        EXPECT_GE(*loaded, *firstSaved) << "lost a save that had completed";
        EXPECT_GE(*loaded, lastLoaded) << "went back to an older save";
        lastLoaded = *loaded;
        if (folder.Holds("preferences.last-good.json")) {
            StoreEntries lastGood;
            std::string error;
            ASSERT_TRUE(
                StoreFile::Parse(folder.Read("preferences.last-good.json"), lastGood, error))
                << error;
            const auto kept = WholeSet(lastGood);
            ASSERT_TRUE(kept) << "the last good copy is not one whole set";
            EXPECT_LE(*kept, *loaded);
        }
        ASSERT_THAT(folder.NamesStartingWith("preferences.json.broken"), ::testing::IsEmpty());
        ASSERT_EQ(log.Count(LogLevel::Error), 0u);
    }
}

} // namespace
