// A preference file damaged between two runs, every way a file can be bad: the next run keeps
// every entry of the last good copy, sets the bad file aside byte for byte, names the fault in
// one log line, and its own saves go on as before.
#include "platform/engine/PreferenceStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using engine::StoreFile;
using testing::SizeIs;
using testing::UnorderedElementsAre;
using testing_support::LogCapture;
using testing_support::TempFolder;

std::unique_ptr<PreferenceStore> Open(const TempFolder& folder) {
    return std::make_unique<PreferenceStore>(
        std::make_unique<StoreFile>(folder / "preferences.json"));
}

std::string Binary() {
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

TEST(StoreBadFiles, EveryEntryOfTheLastGoodCopySurvivesABadFile) {
    const std::string good =
        StoreFile::Serialize({{"kCoins", std::string("150")}, {"Mode", 2}, {"volume", 0.5f}});
    const auto entries = [](const std::string& list) {
        return R"({"format": 1, "entries": {)" + list + "}}";
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", good.substr(0, good.size() - 7), "parse error"},
        {"not JSON", "kCoins=150\nMode=2\n", "parse error"},
        {"binary", Binary(), "parse error"},
        {"NUL bytes", std::string(64, '\0'), "parse error"},
        {"an int held as text", entries(R"("Mode": {"int": "2"})"), "not an integer"},
        {"a text held as a number", entries(R"("kCoins": {"text": 150})"), "not a string"},
        {"a float out of range", entries(R"("volume": {"float": 1e300})"), "out of range"},
        {"an unknown kind", entries(R"("Mode": {"bool": true})"), "unknown kind \"bool\""},
        {"a duplicate key", entries(R"("Mode": {"int": 1}, "Mode": {"int": 2})"),
         "\"Mode\" appears twice"},
        {"a key not UTF-8", entries("\"k\xff\": {\"int\": 1}"), "UTF-8"},
        {"nested a hundred thousand deep",
         entries("\"Mode\": " + std::string(100000, '[') + std::string(100000, ']')),
         "not an object"},
        {"huge", good + std::string(16 * 1024 * 1024, ' '), "larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Plant("preferences.json", good);
        Open(folder); // a run that only reads leaves the last good copy
        ASSERT_EQ(folder.Read("preferences.last-good.json"), good);
        folder.Plant("preferences.json", c.bytes); // the damage, between two runs

        LogCapture log;
        std::unique_ptr<PreferenceStore> store = Open(folder);
        EXPECT_EQ(store->GetText("kCoins"), "150");
        EXPECT_EQ(store->GetInt("Mode"), 2);
        EXPECT_EQ(store->GetFloat("volume"), 0.5f);
        EXPECT_EQ(store->Entries().size(), 3u);

        const std::vector<std::string> aside = folder.NamesStartingWith("preferences.json.broken-");
        ASSERT_THAT(aside, SizeIs(1));
        EXPECT_TRUE(folder.Read(aside[0]) == c.bytes) << "kept aside byte for byte";
        EXPECT_EQ(log.Count(LogLevel::Error, "preferences: ", "is unusable (", c.reason, aside[0]),
                  1u);

        store->SetInt("Mode", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        store = Open(folder);
        EXPECT_EQ(store->GetInt("Mode"), 1);
        EXPECT_EQ(store->GetText("kCoins"), "150");
        EXPECT_THAT(folder.Names(), UnorderedElementsAre(aside[0], "preferences.json",
                                                         "preferences.last-good.json"));
    }
}

// Something other than a file at the store's name: a pipe that no one writes to, a folder, a
// link to a device that never ends. The start neither waits nor reads without end: it sets the
// thing aside by name and uses the last good copy.
TEST(StoreBadFiles, SomethingThatIsNoFileIsSetAsideWithoutWaitingOnIt) {
    const std::string good = StoreFile::Serialize({{"kCoins", std::string("150")}});
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
    } cases[] = {
        {"a pipe", [](const auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
        {"a folder", [](const auto& path) { std::filesystem::create_directory(path); }},
        {"a device", [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Plant("preferences.json", good);
        Open(folder);
        std::filesystem::remove(folder / "preferences.json");
        c.plant(folder / "preferences.json");

        // Should the start wait on the pipe after all, a writer comes by and lets it go on.
        std::atomic<bool> done = false;
        std::atomic<bool> waited = false;
        std::thread watchdog([&] {
            for (int i = 0; i < 100 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done) return;
            waited = true;
            const int fd = ::open((folder / "preferences.json").c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
        LogCapture log;
        std::unique_ptr<PreferenceStore> store = Open(folder);
        done = true;
        watchdog.join();
        EXPECT_FALSE(waited) << "the start waited on the pipe";
        EXPECT_EQ(store->GetText("kCoins"), "150");
        EXPECT_EQ(log.Count(LogLevel::Error, "is unusable (not a regular file)"), 1u);
        EXPECT_THAT(folder.NamesStartingWith("preferences.json.broken-"), SizeIs(1));
    }
}

} // namespace
