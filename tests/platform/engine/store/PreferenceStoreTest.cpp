// The preference store as the game sees it: typed reads with defaults, which calls make the store
// dirty, values it refuses, and saving through its file, including a disk that keeps failing.
#include "platform/engine/PreferenceStore.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

using engine::LogLevel;
using engine::PreferenceStore;
using engine::StoreFile;
using engine::StoreValue;
using testing_support::LogCapture;
using testing_support::TempFolder;

// Reads `key` with the getter of the default's type.
StoreValue Get(const PreferenceStore& store, std::string_view key, const StoreValue& fallback) {
    // The type held in the fallback selects the getter, and the result goes back into a
    // StoreValue, so comparing it checks type and value together. Anything that is neither int nor
    // float is read as text.
    return std::visit(
        [&](const auto& value) -> StoreValue {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::int32_t>) {
                return store.GetInt(key, value);
            } else if constexpr (std::is_same_v<T, float>) {
                return store.GetFloat(key, value);
            } else {
                return store.GetText(key, value);
            }
        },
        fallback);
}

TEST(PreferenceStore, GetsAnEntryOnlyUnderItsOwnType) {
    PreferenceStore store;
    store.SetInt("coins", 150);
    store.SetFloat("volume", 0.25f);
    store.SetText("name", "Ana");

    struct Case {
        std::string_view key;
        StoreValue fallback;
        StoreValue expected;
    };
    // Nothing is converted between types: "coins" holds the int 150, yet reading it as a float
    // gives the fallback 7.5. Keys must match in full and in case, so "Coins" and "coin" are both
    // absent.
    const Case cases[] = {
        {"coins", 7, 150},
        {"coins", 7.5f, 7.5f},
        {"coins", std::string("none"), std::string("none")},
        {"volume", 7, 7},
        {"volume", 1.5f, 0.25f},
        {"volume", std::string("none"), std::string("none")},
        {"name", 7, 7},
        {"name", 1.5f, 1.5f},
        {"name", std::string("none"), std::string("Ana")},
        {"absent", 7, 7},
        {"absent", 1.5f, 1.5f},
        {"absent", std::string("none"), std::string("none")},
        {"Coins", 7, 7},
        {"coin", 7, 7},
        {"", 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Get(store, c.key, c.fallback), c.expected)
            << "key \"" << c.key << "\", default of type " << c.fallback.index();
    }
    EXPECT_TRUE(store.Has("coins"));
    EXPECT_TRUE(store.Has("volume"));
    EXPECT_TRUE(store.Has("name"));
    EXPECT_FALSE(store.Has("absent"));
    EXPECT_EQ(store.GetInt("absent"), 0);
    EXPECT_EQ(store.GetFloat("absent"), 0.0f);
    EXPECT_EQ(store.GetText("absent"), "");
}

TEST(PreferenceStore, SetReplacesWhateverTypeTheEntryHad) {
    PreferenceStore store;
    store.SetInt("slot", 1);
    store.SetText("slot", "x");
    // The int is gone once text is stored under the same key, so the read gives its default of 9.
    // A key has one entry, not one for each type, which the size of 1 at the end confirms.
    EXPECT_EQ(store.GetInt("slot", 9), 9);
    EXPECT_EQ(store.GetText("slot"), "x");
    store.SetFloat("slot", 2.0f);
    EXPECT_EQ(store.GetText("slot", "gone"), "gone");
    EXPECT_EQ(store.GetFloat("slot"), 2.0f);
    EXPECT_EQ(store.Entries().size(), 1u);
}

TEST(PreferenceStore, OnlyRealChangesMakeItDirty) {
    struct Case {
        const char* name;
        void (*change)(PreferenceStore&);
        bool dirty;
    };
    // Each row makes one change to a saved store holding coins 150, volume 0 and name "Ana". A
    // change of type counts even if the number looks the same. Negative zero counts too, although
    // == calls it equal to zero, so a plain float comparison would miss it.
    const Case cases[] = {
        {"a new key", [](PreferenceStore& s) { s.SetInt("new", 1); }, true},
        {"the same int", [](PreferenceStore& s) { s.SetInt("coins", 150); }, false},
        {"another int", [](PreferenceStore& s) { s.SetInt("coins", 151); }, true},
        {"the same number as a float", [](PreferenceStore& s) { s.SetFloat("coins", 150.0f); },
         true},
        {"the int's digits as text", [](PreferenceStore& s) { s.SetText("coins", "150"); }, true},
        {"the same float", [](PreferenceStore& s) { s.SetFloat("volume", 0.0f); }, false},
        {"negative zero over zero", [](PreferenceStore& s) { s.SetFloat("volume", -0.0f); }, true},
        {"the same text", [](PreferenceStore& s) { s.SetText("name", "Ana"); }, false},
        {"other text", [](PreferenceStore& s) { s.SetText("name", "Ana "); }, true},
        {"a delete", [](PreferenceStore& s) { s.Delete("name"); }, true},
        {"a delete of nothing", [](PreferenceStore& s) { s.Delete("nobody"); }, false},
        {"a delete of all", [](PreferenceStore& s) { s.DeleteAll(); }, true},
        {"a refused value",
         [](PreferenceStore& s) { s.SetFloat("volume", std::numeric_limits<float>::quiet_NaN()); },
         false},
    };
    LogCapture log;
    for (const Case& c : cases) {
        PreferenceStore store;
        store.SetInt("coins", 150);
        store.SetFloat("volume", 0.0f);
        store.SetText("name", "Ana");
        // These three lines establish the clean starting point. The store has no file, yet Save
        // succeeds and clears the dirty state, so what is seen after the change comes from the
        // change alone.
        ASSERT_TRUE(store.IsDirty());
        ASSERT_TRUE(store.Save());
        ASSERT_FALSE(store.IsDirty());

        c.change(store);
        EXPECT_EQ(store.IsDirty(), c.dirty) << c.name;
    }
    PreferenceStore empty;
    empty.DeleteAll();
    EXPECT_FALSE(empty.IsDirty()) << "a delete of all on an empty store";
}

TEST(PreferenceStore, RefusesValuesTheFileCannotHold) {
    struct Case {
        const char* name;
        std::string_view key;
        StoreValue value;
        bool accepted;
    };
    // Floats must be finite, and keys and texts must be well-formed UTF-8. The last rows mark the
    // accepting side: the largest and the smallest positive float are extreme but finite, and
    // characters of several bytes are fine in both key and text.
    const Case cases[] = {
        {"NaN", "volume", std::numeric_limits<float>::quiet_NaN(), false},
        {"infinity", "volume", std::numeric_limits<float>::infinity(), false},
        {"minus infinity", "volume", -std::numeric_limits<float>::infinity(), false},
        {"a stray byte in the key", "vol\xff", 1, false},
        {"an overlong slash in the key", "a\xc0\xaf", 1, false},
        {"a surrogate in the text", "name", std::string("\xed\xa0\x80"), false},
        {"a cut character in the text", "name", std::string("\xe6\x97"), false},
        {"a code point past the last one", "name", std::string("\xf4\x90\x80\x80"), false},
        {"accents, kana and emoji", "名前", std::string("Škoda 日本 🎯"), true},
        {"the largest float", "volume", std::numeric_limits<float>::max(), true},
        {"the smallest float", "volume", std::numeric_limits<float>::denorm_min(), true},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Starting from an empty store means that a refused value leaves neither an entry nor a
        // dirty state behind.
        PreferenceStore store;
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int32_t>) {
                    store.SetInt(c.key, value);
                } else if constexpr (std::is_same_v<T, float>) {
                    store.SetFloat(c.key, value);
                } else {
                    store.SetText(c.key, value);
                }
            },
            c.value);
        EXPECT_EQ(store.Has(c.key), c.accepted) << c.name;
        EXPECT_EQ(store.IsDirty(), c.accepted) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Warning, "refused"), c.accepted ? 0u : 1u) << c.name;
    }
}

TEST(PreferenceStore, SavesThroughItsFileOnlyWhenSomethingChanged) {
    TempFolder folder;
    const auto path = folder / "preferences.json";
    {
        // The inner block ends this store before the file is read again, so the values checked
        // afterwards can only have come from disk.
        PreferenceStore store(std::make_unique<StoreFile>(path));
        EXPECT_TRUE(store.HasFile());
        // Having nothing to write counts as success, so true does not mean that a file exists.
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(folder.Holds("preferences.json")) << "a clean store writes nothing";

        store.SetInt("coins", 150);
        store.SetFloat("volume", 0.1f);
        store.SetText("name", "Ana");
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(store.IsDirty());
        ASSERT_TRUE(folder.Holds("preferences.json"));

        // With the file removed, a needless write would show by bringing it back. The store does
        // not look for the file and still reports success.
        std::filesystem::remove(path);
        EXPECT_TRUE(store.Save());
        EXPECT_FALSE(folder.Holds("preferences.json")) << "saved again though nothing changed";

        // Only coins changes, but the reload below also finds volume and name although the file
        // had been removed. A save therefore writes all entries, not just the changed ones.
        store.SetInt("coins", 160);
        EXPECT_TRUE(store.Save());
        EXPECT_TRUE(folder.Holds("preferences.json"));
    }
    const PreferenceStore reloaded(std::make_unique<StoreFile>(path));
    EXPECT_FALSE(reloaded.IsDirty());
    EXPECT_EQ(reloaded.GetInt("coins"), 160);
    // Exact equality is intended: the float must pass through the file's text and come back as the
    // same value.
    EXPECT_EQ(reloaded.GetFloat("volume"), 0.1f);
    EXPECT_EQ(reloaded.GetText("name"), "Ana");
}

TEST(PreferenceStore, FailingSavesKeepTheChangesAndLogOncePerStreak) {
    TempFolder folder;
    const auto path = folder / "preferences.json";
    LogCapture log;
    PreferenceStore store(std::make_unique<StoreFile>(path));
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    // Kept to show later that failed saves leave the previous file exactly as it was.
    const std::string saved = folder.Read("preferences.json");

    // A folder squatting on the temporary name makes every write fail, even for root.
    std::filesystem::create_directory(folder / "preferences.json.tmp");
    store.SetInt("coins", 2);
    // The store stays dirty after a failure, so each of the five calls tries the write again. Only
    // the first of them may log the error, or a full disk would fill the log frame by frame.
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_FALSE(store.Save()) << "frame " << frame;
        EXPECT_TRUE(store.IsDirty());
    }
    EXPECT_EQ(folder.Read("preferences.json"), saved);
    EXPECT_EQ(store.GetInt("coins"), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, "could not save", path.string()), 1u);
    EXPECT_TRUE(store.LastSaveFailed());
    // Changed after the last attempt, so no save has tried to write it yet. The report must still
    // name it next to coins, which shows that it compares with what the file holds.
    store.SetText("name", "Ana");
    EXPECT_TRUE(store.ReportUnsaved()) << "a quit now loses progress";
    EXPECT_EQ(log.Count(LogLevel::Error, "quitting with changes that", path.string(),
                        "does not hold: coins, name"),
              1u);

    std::filesystem::remove(folder / "preferences.json.tmp");
    // The first success ends the streak: it writes the pending changes, clears the failure state
    // and logs the recovery once. After that there is nothing left to report.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.IsDirty());
    EXPECT_FALSE(store.LastSaveFailed());
    EXPECT_FALSE(store.ReportUnsaved());
    EXPECT_EQ(log.Count(LogLevel::Info, "again"), 1u);
    EXPECT_EQ(PreferenceStore(std::make_unique<StoreFile>(path)).GetInt("coins"), 2);

    std::filesystem::create_directory(folder / "preferences.json.tmp");
    store.SetInt("coins", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // The capture has been running since the start of the test, so 2 is one line from the first
    // streak and one from this one, although this streak failed twice.
    EXPECT_EQ(log.Count(LogLevel::Error, "could not save"), 2u) << "a new streak logs anew";
}

// A key the game knows, held under another type (by hand, or by another version): the read gives
// the default as before, but says so with the key and both types, and the file as it was is
// copied aside before the next write replaces the entry.
TEST(PreferenceStore, AnEntryOfAnotherTypeIsLoggedAndKeptAsideBeforeItIsReplaced) {
    TempFolder folder;
    const std::string planted =
        R"({"format": 1, "entries": {"kCoins": {"int": 75}, "Mode": {"text": "2"}}})";
    folder.Plant("preferences.json", planted);
    LogCapture log;
    PreferenceStore store(std::make_unique<StoreFile>(folder / "preferences.json"));
    // Read twice on purpose: both reads give the default, but only one warning is expected for the
    // key.
    EXPECT_EQ(store.GetText("kCoins"), "");
    EXPECT_EQ(store.GetText("kCoins"), "");
    // The text "2" is not parsed as a number; the default of 1 is returned.
    EXPECT_EQ(store.GetInt("Mode", 1), 1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "\"kCoins\" is held as int but the game reads it as text"),
        1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"Mode\" is held as text but the game reads it as int"),
              1u);

    // This replaces the entry in memory only. The old document is still on disk at this point, so
    // the copy can be made as late as the save that overwrites it.
    store.SetText("kCoins", "0");
    ASSERT_TRUE(store.Save());
    // The rest of the copy's name is not fixed, so it is looked up by its prefix.
    const std::vector<std::string> aside = folder.NamesStartingWith("preferences.json.mistyped-");
    ASSERT_EQ(aside.size(), 1u);
    // The copy is the whole earlier file byte for byte, including the Mode entry that was not
    // replaced.
    EXPECT_EQ(folder.Read(aside[0]), planted) << "the 75 coins are kept";
    EXPECT_EQ(log.Count(LogLevel::Warning, "kept a copy of", aside[0]), 1u);
    EXPECT_EQ(
        PreferenceStore(std::make_unique<StoreFile>(folder / "preferences.json")).GetText("kCoins"),
        "0");

    // The file now holds kCoins as text, so writing text again loses nothing of another type and
    // makes no second copy.
    store.SetText("kCoins", "75");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(folder.NamesStartingWith("preferences.json.mistyped-").size(), 1u)
        << "one copy for what was there";

    // Writing over another type without reading it first is the same loss.
    store.SetInt("kCoins", 1);
    EXPECT_EQ(
        log.Count(LogLevel::Warning, "\"kCoins\" is held as text but the game writes it as int"),
        0u)
        << "one line per key";
    // The warning is limited to one for each key but the copy is not: the text "75" is about to be
    // lost to an int, so a second copy appears although no new line was logged.
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(folder.NamesStartingWith("preferences.json.mistyped-").size(), 2u);
}

// The watcher hears of each write twice: before it, while the file still holds the previous
// entries, and after it, once the file holds the new ones. A save with nothing to write is not
// announced, and a failed write gets no "written" call, only a new announcement when it is tried
// again.
TEST(PreferenceStore, WriteWatcherHearsOfEachWriteBeforeAndAfter) {
    TempFolder folder;
    const LogCapture log; // the failed write's line stays out of the test output
    const auto path = folder / "preferences.json";
    PreferenceStore store(std::make_unique<StoreFile>(path));
    // One call of the watcher: the entries it was given in serialised form, the flag, and what the
    // file held at that moment.
    struct Call {
        std::string document;
        bool written;
        std::string onDisk;
    };
    std::vector<Call> calls;
    store.SetWriteWatcher([&](const engine::StoreEntries& entries, bool written) {
        // The file is read inside the callback, because reading it after Save would hide whether
        // the call came before or after the replacement. The entries are serialised at once and
        // compared later with the file's text, so both must have the same form.
        calls.push_back(
            {StoreFile::Serialize(entries), written,
             folder.Holds("preferences.json") ? folder.Read("preferences.json") : "<none>"});
    });

    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    const std::string one = folder.Read("preferences.json");
    ASSERT_TRUE(store.Save()); // clean: nothing to write
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Save());
    const std::string two = folder.Read("preferences.json");
    // A folder squatting on the temporary name makes the write fail, even for root.
    std::filesystem::create_directory(folder / "preferences.json.tmp");
    store.SetInt("coins", 3);
    // The announcement goes out before the write fails, so this save adds one call with false and
    // none with true.
    EXPECT_FALSE(store.Save());
    std::filesystem::remove(folder / "preferences.json.tmp");
    EXPECT_TRUE(store.Save());
    const std::string three = folder.Read("preferences.json");

    // The seven calls are two for the first write, two for the second, one for the failed attempt
    // and two for its retry. The clean save adds none. Both announcements of the third document
    // still see the second on disk, as the failed write left it in place.
    const Call expected[] = {{one, false, "<none>"}, {one, true, one},    {two, false, one},
                             {two, true, two},       {three, false, two}, {three, false, two},
                             {three, true, three}};
    // The lengths must agree before the loop starts, because it indexes the expected calls by the
    // number of calls received.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i));
        EXPECT_EQ(calls[i].document, expected[i].document);
        EXPECT_EQ(calls[i].written, expected[i].written);
        EXPECT_EQ(calls[i].onDisk, expected[i].onDisk);
    }

    // Without a file, Save still succeeds and has a change to settle, so the missing call is due
    // to there being no write and not to a clean store.
    PreferenceStore memoryOnly;
    bool called = false;
    memoryOnly.SetWriteWatcher([&](const engine::StoreEntries&, bool) { called = true; });
    memoryOnly.SetInt("coins", 1);
    EXPECT_TRUE(memoryOnly.Save());
    EXPECT_FALSE(called) << "a store without a file writes nothing to tell of";
}

} // namespace
