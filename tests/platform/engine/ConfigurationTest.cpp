// The shipped settings: text values with defaults, numbers written as text, and every bad file
// or value told with the defaults kept.
#include "platform/engine/Configuration.h"

#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using engine::Configuration;
using engine::LogLevel;

// Checks how settings are read from JSON text or a file and how lookups fall back to the caller's
// default. Parse reports a bad document through its result and an error text, while Load returns a
// usable configuration in every case here and tells trouble in the log. Text and Number then look
// up single values, and Number also checks form and range. Tests that expect a log line open a
// capture before the call, because the configuration writes to the shared log and not to a
// returned value.
TEST(Configuration, TextValuesAreReadAndMissingKeysGiveTheDefault) {
    engine::Configuration config;
    std::string error;
    ASSERT_TRUE(config.Parse(R"({"packageId": "com.example.game", "versionText": "1.2"})", error));
    EXPECT_EQ(config.Text("packageId", "x"), "com.example.game");
    EXPECT_EQ(config.Text("moreGamesPageUrl", "https://default"), "https://default");
}

TEST(Configuration, BadDocumentsKeepWhatWasThere) {
    for (const char* bad : {"", "{", "[1, 2]", "\"text\"", "{\"a\": 1} trailing"}) {
        engine::Configuration config;
        // Set before the parse, so a parser that cleared the settings first and failed afterwards
        // would lose it. The last document shows that valid JSON followed by other text is refused
        // whole.
        config.Set("kept", "yes");
        std::string error;
        EXPECT_FALSE(config.Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
        EXPECT_EQ(config.Text("kept", "no"), "yes") << bad;
    }
}

TEST(Configuration, ANonTextValueIsIgnoredWithALogLine) {
    testing_support::LogCapture log;
    engine::Configuration config;
    std::string error;
    // One value of the wrong type does not fail the document: the parse succeeds, that key stays
    // absent and its neighbour is read.
    ASSERT_TRUE(config.Parse(R"({"versionText": 1.2, "packageId": "p"})", error));
    EXPECT_FALSE(config.Has("versionText"));
    EXPECT_EQ(config.Text("packageId", ""), "p");
    EXPECT_TRUE(log.Sink().Contains("'versionText' is not a text value"));
}

TEST(Configuration, AMissingFileGivesTheDefaults) {
    testing_support::LogCapture log;
    const auto config = engine::Configuration::Load("/nonexistent/fps-missions.json");
    EXPECT_EQ(config.Text("packageId", "default"), "default");
    EXPECT_TRUE(log.Sink().Contains("not found"));
}

} // namespace

namespace {

// A valid document of exactly `bytes` bytes: one setting padded with blanks.
std::string DocumentOf(std::size_t bytes) {
    // Blanks after a JSON document are allowed, so the padding changes the size and not the
    // meaning. The size asked for must be at least that of the document, or the unsigned
    // subtraction wraps.
    const std::string document = R"({"packageId": "from.file"})";
    return document + std::string(bytes - document.size(), ' ');
}

TEST(Configuration, ABadFileIsToldAndEverySettingKeepsItsDefault) {
    // The binary case passes its length, 8, because it contains a zero byte at which a plain C
    // string would end. Its literal is split after \x7f, since the E that follows is a hex digit
    // and would be read as part of the escape. The last two cases stand on either side of the size
    // limit: 1048576 bytes are read, one more is refused.
    const struct {
        const char* name;
        std::string bytes;
        bool folder;      // a folder stands where the file should be
        const char* told; // empty: the file is read
    } cases[] = {
        {"empty", "", false, "ignored: not valid JSON; using the built-in defaults"},
        {"not JSON", "packageId=from.file", false, "ignored: not valid JSON"},
        {"cut short", R"({"packageId": "from.fi)", false, "ignored: not valid JSON"},
        {"binary",
         std::string("\x7f"
                     "ELF\0\x01\xff\xfe",
                     8),
         false, "ignored: not valid JSON"},
        {"not UTF-8", "{\"packageId\": \"from\xff\"}", false, "ignored: not valid JSON"},
        {"a list", R"(["packageId", "from.file"])", false,
         "ignored: the document is not an object of settings"},
        {"a folder", "", true, "ignored: not a regular file"},
        {"just at the cap", DocumentOf(Configuration::kMaxFileBytes), false, ""},
        {"one byte over", DocumentOf(Configuration::kMaxFileBytes + 1), false,
         "ignored: larger than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempFolder folder;
        const std::filesystem::path file = folder / "fps-missions.json";
        if (c.folder) {
            std::filesystem::create_directory(file);
        } else {
            folder.Plant("fps-missions.json", c.bytes);
        }
        // The capture starts once the file is in place, so the line counts below cover the load
        // alone.
        testing_support::LogCapture log;
        const Configuration config = Configuration::Load(file);
        // An empty expected message marks a file that is read, and reading it must log nothing.
        if (!*c.told) {
            EXPECT_EQ(config.Text("packageId", "default"), "from.file");
            EXPECT_TRUE(log.Sink().Lines().empty());
            continue;
        }
        EXPECT_EQ(config.Text("packageId", "default"), "default");
        // One error that names the file and the reason, and by the next check no other line beside
        // it.
        EXPECT_EQ(log.Count(LogLevel::Error, "configuration " + file.string() + " ", c.told), 1u);
        EXPECT_EQ(log.Sink().Lines().size(), 1u);
        if (c.folder) {
            EXPECT_TRUE(std::filesystem::is_directory(file));
        } else {
            // A bad file is neither repaired nor replaced, so its contents can still be examined.
            EXPECT_EQ(folder.Read("fps-missions.json"), c.bytes) << "left as it was";
        }
    }
}

TEST(Configuration, ValuesOfTheWrongTypeAreIgnoredOneByOne) {
    testing_support::LogCapture log;
    Configuration config;
    std::string error;
    // Five values of other types stand beside two text values. The object in \"d\" contains a
    // text, but it is not searched for settings.
    ASSERT_TRUE(config.Parse(R"({"a": true, "b": null, "c": [], "d": {"e": "f"}, "g": 30,
                                 "h": "kept", "": "empty key"})",
                             error));
    for (const char* key : {"a", "b", "c", "d", "g"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(config.Has(key));
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string("'") + key + "' is not a text value",
                            "numbers are written as text too"),
                  1u);
    }
    EXPECT_EQ(config.Text("h", ""), "kept");
    // An empty name is a key like any other, and its value is found under it.
    EXPECT_EQ(config.Text("", ""), "empty key");
    // One line for each ignored value; the two accepted ones add none.
    EXPECT_EQ(log.Sink().Lines().size(), 5u);
}

// A number setting: text that parses whole and lies within its range, else the default, told.
TEST(Configuration, ANumberOutOfFormOrRangeGivesTheDefaultAndIsTold) {
    // Both ends of the range are allowed: 1 and 600 pass, 0.999 and 600.5 do not. The text must
    // parse whole, so a blank on either side or a unit after the number is refused. 1e400 is too
    // large for a double and counts as no number, while the row of 26 nines fits into one and
    // fails on the range instead.
    const struct {
        const char* text; // nullptr: the setting is absent
        double expected;
        const char* told; // empty: nothing to tell
    } cases[] = {
        {nullptr, 30, ""},
        {"5", 5, ""},
        {"1", 1, ""},     // the lowest allowed
        {"600", 600, ""}, // the highest
        {"2.5", 2.5, ""},
        {"0.999", 30, "'t' 0.999 is outside 1 to 600: using 30"},
        {"600.5", 30, "'t' 600.5 is outside 1 to 600: using 30"},
        {"-5", 30, "outside 1 to 600"},
        {"", 30, "'t' \"\" is not a number: using 30"},
        {" 5", 30, "\" 5\" is not a number"},
        {"5 ", 30, "\"5 \" is not a number"},
        {"5s", 30, "\"5s\" is not a number"},
        {"0x10", 30, "\"0x10\" is not a number"},
        {"1e400", 30, "\"1e400\" is not a number"},
        {"inf", 30, "\"inf\" is not a number"},
        {"nan", 30, "\"nan\" is not a number"},
        {"99999999999999999999999999", 30, "outside 1 to 600"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "<absent>");
        testing_support::LogCapture log;
        Configuration config;
        // An absent setting and an empty one differ: the first gives the default silently, the
        // second is told as not a number.
        if (c.text) config.Set("t", c.text);
        // The arguments after the key are the default, the lowest and the highest value. A value
        // outside the range gives 30, not the nearer end: 600.5 does not become 600.
        EXPECT_EQ(config.Number("t", 30, 1, 600), c.expected);
        if (*c.told) {
            EXPECT_EQ(log.Count(LogLevel::Warning, "configuration: ", c.told), 1u);
        } else {
            EXPECT_TRUE(log.Sink().Lines().empty());
        }
    }
}

} // namespace
