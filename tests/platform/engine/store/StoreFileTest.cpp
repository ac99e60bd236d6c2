// The preference file on disk: its document format, exact round trips, the documents it refuses,
// setting a bad file aside for the last good copy, and writes that fail without harm.
#include "platform/engine/StoreFile.h"
#include "platform/engine/DiskFileSystem.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using engine::StoreEntries;
using engine::StoreFile;
using engine::StoreValue;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;
using ::testing::StartsWith;
using testing_support::LogCapture;
using testing_support::TempFolder;

// Floats compare by their bits: -0 is not 0, and a round trip must not move a single bit.
void ExpectSameEntries(const StoreEntries& actual, const StoreEntries& expected) {
    // The loop below looks up expected keys alone, so this size check is what catches an extra
    // entry in actual. It does not stop the helper, so a missing key is still named.
    EXPECT_EQ(actual.size(), expected.size());
    for (const auto& [key, value] : expected) {
        const auto it = actual.find(key);
        // An ASSERT here leaves this helper, not the test that called it, and does so before the
        // end iterator could be read.
        ASSERT_NE(it, actual.end()) << "missing \"" << key << "\"";
        // Must come before the branch below: std::get<float> throws when the stored value is of
        // another kind, such as an int 1 where a float 1.0 was expected.
        ASSERT_EQ(it->second.index(), value.index()) << "type of \"" << key << "\"";
        if (const float* number = std::get_if<float>(&value)) {
            // Compared with ==, the two zeros would pass as equal; as bits they are 0x00000000 and
            // 0x80000000.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(it->second)),
                      std::bit_cast<std::uint32_t>(*number))
                << "\"" << key << "\": " << std::get<float>(it->second) << " for " << *number;
        } else {
            EXPECT_EQ(it->second, value) << "\"" << key << "\"";
        }
    }
}

// A refusal is recorded without stopping, because a function that returns a value cannot use
// ASSERT. The caller then goes on with whatever entries holds, and the failure message carries
// both the reason and the text.
StoreEntries ParseOrFail(const std::string& text) {
    StoreEntries entries;
    std::string error;
    EXPECT_TRUE(StoreFile::Parse(text, entries, error)) << error << "\n" << text;
    return entries;
}

// The entries with awkward corners: type limits, signed zero, subnormals, escapes, a NUL byte.
StoreEntries AwkwardEntries() {
    using Float = std::numeric_limits<float>;
    using Int = std::numeric_limits<std::int32_t>;
    // Strings with a NUL byte are built with their length: without it "a\0b" would end at the NUL
    // and become "a". 16777218 is 2^24 + 2; floats above 2^24 lie 2 apart, so it is held exactly
    // while 16777217 would not be.
    StoreEntries entries = {
        {"int zero", 0},
        {"int min", Int::min()},
        {"int max", Int::max()},
        {"int minus one", -1},
        {"float zero", 0.0f},
        {"float minus zero", -0.0f},
        {"float tenth", 0.1f},
        {"float third", 1.0f / 3.0f},
        {"float max", Float::max()},
        {"float lowest", Float::lowest()},
        {"float min normal", Float::min()},
        {"float min subnormal", Float::denorm_min()},
        {"float 2^24 + 2", 16777218.0f},
        {"text empty", std::string()},
        {"text quotes", std::string("\"quoted\" \\ back/slash")},
        {"text controls", std::string("line\nbreak\ttab\x01\x1f")},
        {"text nul", std::string("a\0b", 3)},
        {"text unicode", std::string("Škoda 日本 🎯")},
        {"text long", std::string(5000, 'x')},
        {"", std::string("empty key")},
        {"キー \"quoted\"", 7},
        {std::string("key\0nul", 7), 8},
    };
    // Random bit patterns reach exponents and mantissas no list of values does.
    std::mt19937 random(1223);
    // The loop ends on the size, not on i, since some patterns are skipped. The 22 entries above
    // leave 1978 to add, and i in the key keeps the keys distinct. The fixed seed gives the same
    // values on each run.
    for (int i = 0; entries.size() < 2000; ++i) {
        // The generator's result type may be wider than 32 bits, and bit_cast needs both sizes
        // equal, hence the cast first.
        const float number = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Infinities and NaNs are skipped because Serialize leaves them out, so the round trip
        // would come back with fewer entries than it was given.
        if (std::isfinite(number)) entries.emplace("random " + std::to_string(i), number);
    }
    return entries;
}

TEST(StoreFile, WritesTheDocumentSortedAndReadable) {
    // Listed out of order on purpose. Keys sort by byte value, so "Mode" comes before "kCoins"
    // ('M' is 0x4D, 'k' is 0x6B). 1.0f must keep its ".0", and 0.1f must come out as 0.1, not with
    // the digits of its nearest binary value.
    const StoreEntries entries = {
        {"vol", 0.5f}, {"kCoins", std::string("150")}, {"Mode", 1}, {"tenth", 0.1f}, {"one", 1.0f}};
    EXPECT_EQ(StoreFile::Serialize(entries), R"({
  "format": 1,
  "entries": {
    "Mode": {"int": 1},
    "kCoins": {"text": "150"},
    "one": {"float": 1.0},
    "tenth": {"float": 0.1},
    "vol": {"float": 0.5}
  }
}
)");
    // With no entries the braces close on the same line, and the final newline stays.
    EXPECT_EQ(StoreFile::Serialize({}), "{\n  \"format\": 1,\n  \"entries\": {}\n}\n");
}

TEST(StoreFile, RoundTripsEveryValueExactly) {
    const StoreEntries entries = AwkwardEntries();
    // The text alone is tried first and the disk after it, so a failure here points at the format
    // and one further down at the file handling.
    ExpectSameEntries(ParseOrFail(StoreFile::Serialize(entries)), entries);

    TempFolder folder;
    std::string error;
    ASSERT_TRUE(StoreFile(folder / "preferences.json").Write(entries, error)) << error;
    // A second StoreFile does the loading, so the values must come from the disk and not from
    // anything the writing object kept.
    ExpectSameEntries(StoreFile(folder / "preferences.json").Load(), entries);
}

TEST(StoreFile, LeavesOutWhatTheDocumentCannotHold) {
    const StoreEntries entries = {
        {"kept", 1},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"bad text", std::string("\xff")},
        {"bad key \xc3", 2},
    };
    // Parse refuses a document as a whole, so a single unwritable value let through would cost the
    // player "kept" as well. The NaN, the infinity, the bad text and the entry whose key ends in
    // half a UTF-8 sequence are dropped one by one instead.
    ExpectSameEntries(ParseOrFail(StoreFile::Serialize(entries)), {{"kept", 1}});
}

TEST(StoreFile, ParseAcceptsTheDocumentHoweverItIsLaidOut) {
    struct Case {
        const char* text;
        StoreEntries expected;
    };
    const Case cases[] = {
        {R"({"format":1,"entries":{}})", {}},
        {"\n\t{ \"entries\" : { } , \"format\" : 1 }\n\n", {}},
        {R"({"format": 1, "entries": {"a": {"int": 2147483647}, "b": {"int": -2147483648}}})",
         {{"a", std::numeric_limits<std::int32_t>::max()},
          {"b", std::numeric_limits<std::int32_t>::min()}}},
        {R"({"format": 1, "entries": {"whole": {"float": 2}, "tiny": {"float": 1e-3}}})",
         {{"whole", 2.0f}, {"tiny", 0.001f}}},
        {R"({"format": 1, "entries": {"max": {"float": 3.4028235e38}}})",
         {{"max", std::numeric_limits<float>::max()}}},
        {R"({"format": 1, "entries": {"t": {"text": "\u00e9\ud83c\udfaf\n"}}})",
         {{"t", std::string("é🎯\n")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ExpectSameEntries(ParseOrFail(c.text), c.expected);
    }
}

TEST(StoreFile, ParseRefusesEveryBadDocumentWhole) {
    struct Case {
        std::string text;
        const char* errorPart;
    };
    // Puts a valid entry ahead of the bad one, so the reader has already met something worth
    // keeping when it fails. For "a": 1 the result is {"format": 1, "entries": {"good": {"int":
    // 1}, "a": 1}}.
    const auto doc = [](const std::string& entries) {
        return R"({"format": 1, "entries": {"good": {"int": 1}, )" + entries + "}}";
    };
    // The integer cases step past one limit after another: 2^31 and 2^63 are integers too large
    // for 32 bits, while 2^64 exceeds 64-bit integers too and is reported as not an integer. 1e39
    // overflows a float, 1e400 even a double. The raw bytes cover a lead byte without its
    // continuation, an overlong slash (C0 AF) and an encoded surrogate (ED A0 80).
    const Case cases[] = {
        {"", "parse error"},
        {"not json", "parse error"},
        {R"({"format": 1, "entries": {"good": {"int": 1}})", "parse error"},
        {"[]", "not an object"},
        {"null", "not an object"},
        {R"({"format": 1})", "entries"},
        {R"({"entries": {}})", "format"},
        {R"({"format": "1", "entries": {}})", "format"},
        {R"({"format": 1.0, "entries": {}})", "format"},
        {R"({"format": 2, "entries": {}})", "format 2 is not supported"},
        {R"({"format": 1, "entries": []})", "entries"},
        {R"({"format": 1, "entries": {}, "comment": "hi"})", "unknown member \"comment\""},
        {R"({"format": 1, "entries": {}} x)", "parse error"},
        {R"({"format": 1, "entries": {}}{})", "parse error"},
        {R"({"format": 1, "format": 1, "entries": {}})", "\"format\" appears twice"},
        {doc(R"("good": {"int": 2})"), "\"good\" appears twice"},
        {doc(R"("a": 1)"), "entry \"a\" is not an object"},
        {doc(R"("a": {})"), "entry \"a\" has no kind"},
        {doc(R"("a": {"int": 1, "float": 1.0})"), "entry \"a\" has more than one kind"},
        {doc(R"("a": {"int": 1, "int": 2})"), "\"int\" appears twice"},
        {doc(R"("a": {"bool": true})"), "unknown kind \"bool\""},
        {doc(R"("a": {"int": "1"})"), "not an integer"},
        {doc(R"("a": {"int": 1.5})"), "not an integer"},
        {doc(R"("a": {"int": 1e2})"), "not an integer"},
        {doc(R"("a": {"int": true})"), "not an integer"},
        {doc(R"("a": {"int": null})"), "not an integer"},
        {doc(R"("a": {"int": 2147483648})"), "does not fit in 32 bits"},
        {doc(R"("a": {"int": -2147483649})"), "does not fit in 32 bits"},
        {doc(R"("a": {"int": 9223372036854775808})"), "does not fit in 32 bits"},
        {doc(R"("a": {"int": 18446744073709551616})"), "not an integer"},
        {doc(R"("a": {"float": "0.5"})"), "not a number"},
        {doc(R"("a": {"float": 1e39})"), "out of range"},
        {doc(R"("a": {"float": -1e39})"), "out of range"},
        {doc(R"("a": {"float": 1e400})"), "1e400"},
        {doc(R"("a": {"float": NaN})"), "parse error"},
        {doc(R"("a": {"text": 5})"), "not a string"},
        {doc(R"("a": {"text": ["x"]})"), "not a string"},
        {doc("\"bad\xff\": {\"int\": 1}"), "UTF-8"},
        {doc("\"a\": {\"text\": \"\xc3\x28\"}"), "UTF-8"},
        {doc("\"a\": {\"text\": \"\xc0\xaf\"}"), "UTF-8"},
        {doc("\"a\": {\"text\": \"\xed\xa0\x80\"}"), "UTF-8"},
        {doc(R"("a": {"text": "\ud800"})"), "surrogate"},
        {doc(R"("a": {"text": "\udc00"})"), "surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Filled beforehand, so the last check notices a Parse that clears the output, or adds
        // "good" to it, before finding the fault.
        StoreEntries entries = {{"untouched", 1}};
        std::string error;
        EXPECT_FALSE(StoreFile::Parse(c.text, entries, error));
        EXPECT_THAT(error, HasSubstr(c.errorPart));
        ExpectSameEntries(entries, {{"untouched", 1}});
    }
}

TEST(StoreFile, WriteKeepsThePreviousFileAsTheLastGoodCopy) {
    TempFolder folder;
    StoreFile file(folder / "preferences.json");
    // The marker goes between the stem and the extension, so the copy still ends in .json.
    EXPECT_EQ(file.LastGoodPath(), folder / "preferences.last-good.json");
    std::string error;
    // Three rounds for three situations: no file yet, a file but no copy, and a copy that must be
    // replaced. After the third the file holds 3 and the copy 2; the 1 is gone.
    for (int coins = 1; coins <= 3; ++coins) {
        ASSERT_TRUE(file.Write({{"coins", coins}}, error)) << error;
        // Reads the bytes and parses them instead of calling Load, because Load may itself make a
        // copy or move files and so change what is being checked.
        ExpectSameEntries(ParseOrFail(folder.Read("preferences.json")), {{"coins", coins}});
        if (coins == 1) {
            EXPECT_THAT(folder.Names(), ElementsAre("preferences.json")) << "nothing to keep yet";
        } else {
            // The exact list also shows that no temporary file stays behind after a successful
            // write.
            EXPECT_THAT(folder.Names(),
                        ElementsAre("preferences.json", "preferences.last-good.json"));
            ExpectSameEntries(ParseOrFail(folder.Read("preferences.last-good.json")),
                              {{"coins", coins - 1}});
        }
    }
}

// A store that is only read, never saved, must still have something to fall back on.
TEST(StoreFile, ARunThatOnlyReadsStillLeavesALastGoodCopy) {
    TempFolder folder;
    const std::string good = StoreFile::Serialize({{"coins", 450}});
    folder.Plant("preferences.json", good);
    // Called for its effect on the folder; the entries it returns are not needed here.
    StoreFile(folder / "preferences.json").Load();
    EXPECT_EQ(folder.Read("preferences.last-good.json"), good);

    folder.Plant("preferences.json", "garbage");
    LogCapture log;
    // Nothing was ever written through StoreFile in this folder, so the 450 can only come from the
    // copy the earlier Load made.
    ExpectSameEntries(StoreFile(folder / "preferences.json").Load(), {{"coins", 450}});
}

TEST(StoreFile, FailedWriteReportsAndChangesNothing) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; each gets the
        // folder as its argument.
        void (*plant)(const TempFolder&);
        const char* path;
        const char* errorPart;
    };
    // Three obstacles: the parent folder cannot exist because a file has its name, the temporary
    // file cannot be created, and the final name is taken by a folder.
    const Case cases[] = {
        {"the folder is a regular file", [](const TempFolder& f) { f.Plant("blocker", "x"); },
         "blocker/preferences.json", "blocker"},
        {"a folder holds the temporary name",
         [](const TempFolder& f) {
             std::string error;
             StoreFile file(f / "preferences.json");
             ASSERT_TRUE(file.Write({{"coins", 1}}, error));
             // The second write brings the last good copy into being, so the snapshot covers both
             // files: 2 in the file, 1 in the copy. The blocking folder comes afterwards, or these
             // writes would fail too.
             ASSERT_TRUE(file.Write({{"coins", 2}}, error));
             std::filesystem::create_directory(f / "preferences.json.tmp");
         },
         "preferences.json", "preferences.json.tmp"},
        {"a folder holds the file's name",
         [](const TempFolder& f) { std::filesystem::create_directory(f / "preferences.json"); },
         "preferences.json", "preferences.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        c.plant(folder);
        // Taken after planting and before the write under test, so it holds the obstacle as well
        // as the old files.
        const auto before = folder.Snapshot();
        LogCapture log;
        std::string error;
        // The value 3 appears in none of the planted files, so even a partial replacement would
        // show in the snapshot.
        EXPECT_FALSE(StoreFile(folder / c.path).Write({{"coins", 3}}, error));
        EXPECT_THAT(error, HasSubstr(c.errorPart));
        EXPECT_EQ(folder.Snapshot(), before) << "the old files stay as they were, nothing is left";
    }
}

TEST(StoreFile, LoadSetsABadFileAsideAndUsesTheLastGoodCopy) {
    const std::string good = StoreFile::Serialize({{"coins", 150}});
    struct Case {
        const char* name;
        bool folderInTheWay; // else a file with these bytes
        std::string bytes;
        const char* reason;
    };
    // Half of a good document has lost its closing braces, hence a parse error. The case with 1.5
    // is sound JSON with a wrong value, and must be set aside just like unreadable text.
    const Case cases[] = {
        {"not JSON", false, "coins=150", "parse error"},
        {"cut short by a crash", false, good.substr(0, good.size() / 2), "parse error"},
        {"empty", false, "", "parse error"},
        {"the wrong shape", false, R"({"format": 1, "entries": {"coins": {"int": 1.5}}})",
         "not an integer"},
        {"a folder", true, "", "not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Plant("preferences.last-good.json", good);
        if (c.folderInTheWay) {
            std::filesystem::create_directory(folder / "preferences.json");
            // Something inside the folder shows that it is moved with its contents, not emptied or
            // replaced.
            folder.Plant("preferences.json/inside", "kept");
        } else {
            folder.Plant("preferences.json", c.bytes);
        }
        LogCapture log;

        ExpectSameEntries(StoreFile(folder / "preferences.json").Load(), {{"coins", 150}});

        const auto aside = folder.NamesStartingWith("preferences.json.broken-");
        // Stops the test if the count is wrong, since aside[0] is read from here on. The name is
        // looked up by its prefix because its ending is not fixed.
        ASSERT_THAT(aside, SizeIs(1));
        // Load does not put preferences.json back from the copy; the folder holds just the
        // set-aside item and the copy.
        EXPECT_THAT(folder.Names(), ElementsAre(aside[0], "preferences.last-good.json"));
        if (c.folderInTheWay) {
            EXPECT_EQ(folder.Read(aside[0] + "/inside"), "kept");
        } else {
            EXPECT_EQ(folder.Read(aside[0]), c.bytes);
        }
        // Falling back must leave the copy's bytes alone: it is the one good version left until
        // the next write.
        EXPECT_EQ(folder.Read("preferences.last-good.json"), good);
        // The space after the path ties the first part to the file's own name; in the set-aside
        // path ".broken-" follows at that point.
        EXPECT_EQ(log.Count(LogLevel::Error, (folder / "preferences.json").string() + " ",
                            (folder / aside[0]).string(), c.reason),
                  1u);
        EXPECT_EQ(log.Count(LogLevel::Warning, "last good copy", "preferences.last-good.json"), 1u);
    }
}

TEST(StoreFile, BothCopiesBadStartsEmptyAndDeletesNothing) {
    TempFolder folder;
    // The two are bad in different ways: this one is cut off in the middle of a word, the copy is
    // complete JSON with a format number that is not supported.
    folder.Plant("preferences.json", "{\"format\": 1, \"entr");
    folder.Plant("preferences.last-good.json", "{\"format\": 9, \"entries\": {}}");
    LogCapture log;
    StoreFile file(folder / "preferences.json");

    EXPECT_THAT(file.Load(), IsEmpty());

    // Kept from before the writes, so the later checks can look for these same names and bytes.
    const auto names = folder.Names();
    ASSERT_THAT(names, SizeIs(2));
    EXPECT_THAT(names[0], StartsWith("preferences.json.broken-"));
    EXPECT_THAT(names[1], StartsWith("preferences.last-good.json.broken-"));
    EXPECT_EQ(folder.Read(names[0]), "{\"format\": 1, \"entr");
    EXPECT_EQ(folder.Read(names[1]), "{\"format\": 9, \"entries\": {}}");
    EXPECT_EQ(log.Count(LogLevel::Error, "format 9 is not supported"), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "starting with no preferences"), 1u);

    // Playing on writes a fresh file beside the set-aside ones and leaves them be.
    std::string error;
    ASSERT_TRUE(file.Write({{"coins", 1}}, error)) << error;
    // The first write finds no file to keep, so a second is needed before a new last good copy
    // appears next to the old set-aside one.
    ASSERT_TRUE(file.Write({{"coins", 2}}, error)) << error;
    EXPECT_EQ(folder.Read(names[0]), "{\"format\": 1, \"entr");
    EXPECT_EQ(folder.Read(names[1]), "{\"format\": 9, \"entries\": {}}");
    EXPECT_THAT(folder.Names(),
                ElementsAre("preferences.json", names[0], "preferences.last-good.json", names[1]));
}

// The disk as a 32-bit program without large-file support sees it where the folder's entries
// do not fit its listing: every file is there, but the listing comes back empty.
class BlindListing final : public engine::FileSystem {
public:
    std::unique_ptr<Output> Create(const std::filesystem::path& file,
                                   std::error_code& error) override {
        return disk_.Create(file, error);
    }
    ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) override {
        return disk_.Read(file, maxBytes);
    }
    // Still answers truly for a single path, so a name can be found to be taken although List
    // shows nothing.
    engine::FileKind Kind(const std::filesystem::path& path) override { return disk_.Kind(path); }
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override {
        return disk_.Rename(from, to);
    }
    std::error_code Remove(const std::filesystem::path& file) override {
        return disk_.Remove(file);
    }
    // Returns an empty list without any sign of failure, so code that picks a new name from the
    // listing alone would think each one free.
    std::vector<std::string> List(const std::filesystem::path&) override { return {}; }
    std::error_code MakeFolder(const std::filesystem::path& folder) override {
        return disk_.MakeFolder(folder);
    }
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        return disk_.SyncFolder(folder);
    }

private:
    // A real disk does the work behind the forwarded calls, so TempFolder sees the same files the
    // store moves.
    engine::DiskFileSystem disk_;
};

TEST(StoreFile, RepeatedBreakageNeverReusesAName) {
    // Both kinds of disk must give the same result, each starting from an empty folder.
    for (const bool blind : {false, true}) {
        SCOPED_TRACE(blind ? "a listing that sees nothing" : "the disk");
        TempFolder folder;
        LogCapture log;
        const std::string broken[] = {"first", "second", "third"};
        for (const std::string& bytes : broken) {
            folder.Plant("preferences.json", bytes);
            // The cast gives both arms of the conditional a common type; pointers to the two
            // sibling classes do not convert to each other.
            std::shared_ptr<engine::FileSystem> files =
                blind ? std::shared_ptr<engine::FileSystem>(std::make_shared<BlindListing>())
                      : std::make_shared<engine::DiskFileSystem>();
            // A new StoreFile and a new file system each time stand for separate starts of the
            // program, so no counter in memory can keep the names apart. There is no last good
            // copy, so each load comes back empty.
            EXPECT_THAT(StoreFile(folder / "preferences.json", files).Load(), IsEmpty());
        }
        const auto aside = folder.NamesStartingWith("preferences.json.broken-");
        // Had a name been used twice, the later file would have replaced the earlier one and fewer
        // than three would be left.
        ASSERT_THAT(aside, SizeIs(3));
        std::vector<std::string> contents;
        for (const auto& name : aside)
            contents.push_back(folder.Read(name));
        // Compared in any order, since the names need not sort in the order the files were set
        // aside.
        EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first", "second", "third"));
    }
}

TEST(StoreFile, LoadWithoutTheFileUsesTheLastGoodCopyOrNothing) {
    TempFolder folder;
    {
        // The inner scope ends this capture before the second one below begins, so the lines of
        // the two loads stay apart.
        LogCapture log;
        EXPECT_THAT(StoreFile(folder / "preferences.json").Load(), IsEmpty());
        EXPECT_THAT(log.Sink().Lines(), IsEmpty()) << "a first start is not worth a log line";
        EXPECT_THAT(folder.Names(), IsEmpty());
    }
    const std::string good = StoreFile::Serialize({{"coins", 150}});
    folder.Plant("preferences.last-good.json", good);
    LogCapture log;
    ExpectSameEntries(StoreFile(folder / "preferences.json").Load(), {{"coins", 150}});
    EXPECT_EQ(log.Count(LogLevel::Warning, "last good copy", "is missing"), 1u);
    // The values come from the copy, but the missing file is not recreated by loading.
    EXPECT_THAT(folder.Names(), ElementsAre("preferences.last-good.json"));
    EXPECT_EQ(folder.Read("preferences.last-good.json"), good);
}

TEST(StoreFile, LoadClearsAwayAnUnfinishedSave) {
    TempFolder folder;
    const std::string good = StoreFile::Serialize({{"coins", 150}});
    folder.Plant("preferences.json", good);
    // One leftover is cut short and the other is whole. Neither may stay under its temporary name,
    // and the values must come from the finished file.
    folder.Plant("preferences.json.tmp", "{\"format\": 1, \"ent");
    folder.Plant("preferences.last-good.json.tmp", good);
    LogCapture log;

    ExpectSameEntries(StoreFile(folder / "preferences.json").Load(), {{"coins", 150}});
    // The two temporary names are gone, and a last good copy now stands under its proper name,
    // where none was planted.
    EXPECT_THAT(folder.Names(), ElementsAre("preferences.json", "preferences.last-good.json"));
    // One line for each of the two leftovers.
    EXPECT_EQ(log.Count(LogLevel::Info, "unfinished save"), 2u);
}

} // namespace
