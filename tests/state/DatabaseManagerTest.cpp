// The text forms DatabaseManager writes and reads, its defaults, and the stored numbers that
// must reach the caller as errors rather than as defaults.
#include "state/DatabaseManager.h"
#include "state/Constants.h"
#include "state/StoredValueFormatError.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;
using Problem = StoredValueFormatError::Problem;

// Drives DatabaseManager's static functions and looks at the same entries from the store's side,
// so writing and reading are each checked on their own as well as together. Stored shows the exact
// text a setter produced, and Plant puts in texts that a setter would not write. Number reads have
// three outcomes: a value, the caller's default for an absent or empty entry, or a
// StoredValueFormatError for text that cannot be read. The last tests leave the fixture aside
// where they need a store backed by a real file or no store at all.
struct DatabaseManagerTest : ::testing::Test {
    TestEngine t;
    std::string Stored(const std::string& key) { return t->Store().GetText(key, "<absent>"); }
    void Plant(const std::string& key, const std::string& text) { t->Store().SetText(key, text); }
};

// These texts are the keys of saved entries, so changing one would orphan the values players
// already have.
TEST(Constants, EveryKeyTextEqualsItsFieldName) {
// The # operator turns the constant's name into a string, so each pair holds the constant's value
// beside its own spelling: FPS_KEY(kSfx) gives Constants::kSfx and "kSfx".
#define FPS_KEY(name)                                                                              \
    { Constants::name, #name }
    const std::vector<std::pair<std::string, std::string>> keys = {
        FPS_KEY(kSfx),          FPS_KEY(kMusic),           FPS_KEY(kCurrentLevel),
        FPS_KEY(kHighestLevel), FPS_KEY(kWeaponCurrentID), FPS_KEY(kHighScore),
        FPS_KEY(kLevelStatus),  FPS_KEY(kPlayerName),      FPS_KEY(kTotalTime),
        FPS_KEY(kCoins),        FPS_KEY(kCurrentEnv)};
#undef FPS_KEY
    for (const auto& [text, name] : keys)
        EXPECT_EQ(text, name);
    // The tag's text differs from its field name, so it cannot go through the macro.
    EXPECT_STREQ(Constants::kTagPlayer, "Player");
}

TEST_F(DatabaseManagerTest, IntegersAreStoredAsCanonicalDecimalTextAndReadBack) {
    // The smallest value is the delicate one: its digits, 2147483648, do not fit a positive int32,
    // so a reader that parses the digits first and negates afterwards would reject it.
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-5, "-5"},
                 {150, "150"},
                 {std::numeric_limits<std::int32_t>::max(), "2147483647"},
                 {std::numeric_limits<std::int32_t>::min(), "-2147483648"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        DatabaseManager::SetInt("n", c.value);
        EXPECT_EQ(Stored("n"), c.text);
        EXPECT_EQ(t->Store().GetInt("n", 99), 99) << "kept as a text entry, not an integer one";
        EXPECT_EQ(DatabaseManager::GetInt("n", 7), c.value);
    }
}

TEST_F(DatabaseManagerTest, AnAbsentKeyOrAnEmptyTextGivesTheCallersDefault) {
    // The absent pass has to come first, because nothing in the loop removes the key once the
    // empty text is planted.
    for (bool planted : {false, true}) {
        SCOPED_TRACE(planted ? "empty text" : "absent");
        if (planted) Plant("k", "");
        EXPECT_EQ(DatabaseManager::GetInt("k", 42), 42);
        // A second default for the same key shows that the result is the caller's value and not a
        // fixed one.
        EXPECT_EQ(DatabaseManager::GetInt("k", -1), -1);
        EXPECT_TRUE(DatabaseManager::GetBool("k", true));
        EXPECT_FALSE(DatabaseManager::GetBool("k", false));
        EXPECT_EQ(DatabaseManager::GetFloat("k", 2.5f), 2.5f);
        EXPECT_EQ(DatabaseManager::GetDouble("k", -0.125), -0.125);
    }
}

TEST_F(DatabaseManagerTest, IntegerReadsAcceptSurroundingSpaceAndOneLeadingPlus) {
    // Leading zeros do not switch to octal or count as an error: "007" is 7. Tabs and line ends
    // count as space just as blanks do.
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {{" 7", 7}, {"7 ", 7}, {"\t-3\r\n", -3}, {"+12", 12}, {" +0 ", 0}, {"007", 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Plant("n", c.text);
        EXPECT_EQ(DatabaseManager::GetInt("n", 99), c.value);
    }
}

TEST_F(DatabaseManagerTest, AStoredIntegerThatDoesNotReadBackIsAnErrorNamingKeyAndText) {
    // Text made only of spaces is an error, unlike empty text, which gives the default. The two
    // ten-digit values lie one step outside the int32 range, and the twenty-digit one does not fit
    // 64 bits either, yet it must still be reported as out of range and not as malformed.
    const struct {
        const char* text;
        Problem problem;
    } cases[] = {{"abc", Problem::NotANumber},
                 {"12abc", Problem::NotANumber},
                 {"1.5", Problem::NotANumber},
                 {"1e3", Problem::NotANumber},
                 {"0x10", Problem::NotANumber},
                 {"1 2", Problem::NotANumber},
                 {"+-1", Problem::NotANumber},
                 {"- 1", Problem::NotANumber},
                 {"++1", Problem::NotANumber},
                 {"+", Problem::NotANumber},
                 {"-", Problem::NotANumber},
                 {"   ", Problem::NotANumber},
                 {"2147483648", Problem::OutOfRange},
                 {"-2147483649", Problem::OutOfRange},
                 {"99999999999999999999", Problem::OutOfRange}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Plant(Constants::kCoins, c.text);
        try {
            DatabaseManager::GetInt(Constants::kCoins, 0);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the remaining texts are still tried.
            ADD_FAILURE() << "no error for a stored text that is not an integer";
        } catch (const StoredValueFormatError& e) {
            EXPECT_EQ(e.Key(), "kCoins");
            EXPECT_EQ(e.Text(), c.text);
            EXPECT_EQ(e.Reason(), c.problem);
            EXPECT_NE(std::string(e.what()).find("\"kCoins\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.text), std::string::npos) << e.what();
        }
        // Booleans are parsed as integers, so the same texts fail here too, and the default of
        // true must not cover them up.
        EXPECT_THROW(DatabaseManager::GetBool(Constants::kCoins, true), StoredValueFormatError);
    }
}

TEST_F(DatabaseManagerTest, BooleansAreOneAndZeroAndOnlyAStoredOneReadsTrue) {
    DatabaseManager::SetBool("b", true);
    EXPECT_EQ(Stored("b"), "1");
    EXPECT_TRUE(DatabaseManager::GetBool("b", false));
    DatabaseManager::SetBool("b", false);
    EXPECT_EQ(Stored("b"), "0");
    EXPECT_FALSE(DatabaseManager::GetBool("b", true));

    // The text is read as an integer and compared with 1, so " +1" is true after trimming, while 2
    // and -1 are false although they are not zero.
    const struct {
        const char* text;
        bool value;
    } stored[] = {{"1", true}, {" +1", true}, {"0", false}, {"2", false}, {"-1", false}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.text);
        Plant("b", c.text);
        // The default is the opposite of the expected value, so a read that fell back to it would
        // fail the check.
        EXPECT_EQ(DatabaseManager::GetBool("b", !c.value), c.value);
    }
}

TEST_F(DatabaseManagerTest, FloatsAndDoublesAreStoredAsTheShortestTextThatReadsBackTheSame) {
    // Shortest means the fewest digits that still lead back to the same value. 0.1f is stored as
    // "0.1" and not with the extra digits of its binary value, and the smallest float, about
    // 1.4e-45, needs only "1e-45".
    const struct {
        float value;
        const char* text;
    } floats[] = {{1.5f, "1.5"},
                  {0.1f, "0.1"},
                  {-0.0f, "-0"},
                  {100.0f, "100"},
                  {1e20f, "1e+20"},
                  {std::numeric_limits<float>::max(), "3.4028235e+38"},
                  {std::numeric_limits<float>::denorm_min(), "1e-45"},
                  {std::numeric_limits<float>::infinity(), "inf"},
                  {-std::numeric_limits<float>::infinity(), "-inf"}};
    for (const auto& c : floats) {
        SCOPED_TRACE(c.text);
        DatabaseManager::SetFloat("f", c.value);
        EXPECT_EQ(Stored("f"), c.text);
        // The bits are compared because -0.0f == 0.0f is true, so a lost minus sign would slip
        // past an ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(DatabaseManager::GetFloat("f", 9.0f)),
                  std::bit_cast<std::uint32_t>(c.value));
    }
    // A double needs up to 17 significant digits, so passing it through float on the way would
    // change 1.0 / 3.0 and overflow on 1e300.
    const struct {
        double value;
        const char* text;
    } doubles[] = {{0.1, "0.1"},
                   {-2.25, "-2.25"},
                   {1.0 / 3.0, "0.3333333333333333"},
                   {1e300, "1e+300"},
                   {std::numeric_limits<double>::lowest(), "-1.7976931348623157e+308"},
                   {std::numeric_limits<double>::denorm_min(), "5e-324"}};
    for (const auto& c : doubles) {
        SCOPED_TRACE(c.text);
        DatabaseManager::SetDouble("d", c.value);
        EXPECT_EQ(Stored("d"), c.text);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(DatabaseManager::GetDouble("d", 9.0)),
                  std::bit_cast<std::uint64_t>(c.value));
    }
    // NaN is unequal to itself, so only isnan can check it. The defaults are ordinary numbers, so
    // a NaN result must come from the stored text.
    DatabaseManager::SetFloat("f", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(DatabaseManager::GetFloat("f", 0.0f)));
    DatabaseManager::SetDouble("d", std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(std::isnan(DatabaseManager::GetDouble("d", 0.0)));
}

TEST_F(DatabaseManagerTest, FloatAndDoubleReadsTakeTheSameLeewayAndRefuseTheRest) {
    // The values are all exact in binary, so the float and the double read can be compared with
    // the same number without rounding.
    const struct {
        const char* text;
        double value;
    } accepted[] = {{" 2.5 ", 2.5}, {"+0.5", 0.5}, {"-.5", -0.5}, {"5.", 5.0}, {"1E2", 100.0}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(c.text);
        Plant("x", c.text);
        EXPECT_EQ(DatabaseManager::GetFloat("x", 9.0f), static_cast<float>(c.value));
        EXPECT_EQ(DatabaseManager::GetDouble("x", 9.0), c.value);
    }
    // The flag picks the getter because the range depends on the type: 1e39 is above the largest
    // float, about 3.4e38, but would fit a double. Values too small to represent, such as 1e-50
    // for float, are out of range as well and do not become 0.
    const struct {
        const char* text;
        bool asDouble;
        Problem problem;
    } refused[] = {{"1,5", false, Problem::NotANumber},  {"abc", false, Problem::NotANumber},
                   {"1e", false, Problem::NotANumber},   {"0x1p3", false, Problem::NotANumber},
                   {"+-1", false, Problem::NotANumber},  {"1.5f", true, Problem::NotANumber},
                   {"1e39", false, Problem::OutOfRange}, {"1e-50", false, Problem::OutOfRange},
                   {"1e999", true, Problem::OutOfRange}, {"1e-400", true, Problem::OutOfRange},
                   {"1 .5", true, Problem::NotANumber}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        Plant("x", c.text);
        try {
            if (c.asDouble) {
                DatabaseManager::GetDouble("x", 0.0);
            } else {
                DatabaseManager::GetFloat("x", 0.0f);
            }
            ADD_FAILURE() << "no error for a stored text that does not read back";
        } catch (const StoredValueFormatError& e) {
            EXPECT_EQ(e.Key(), "x");
            EXPECT_EQ(e.Text(), c.text);
            EXPECT_EQ(e.Reason(), c.problem);
        }
    }
}

// Puts the C and C++ locales back however the test ends.
class LocaleGuard {
public:
    // Passing nullptr only asks for the current C locale. The returned text may be overwritten by
    // the next setlocale call, so it is kept as a string copy.
    LocaleGuard() : c_(std::setlocale(LC_ALL, nullptr)), cpp_(std::locale()) {}
    // Running in the destructor covers the early returns that a skip or a failed assertion makes
    // in the test.
    ~LocaleGuard() {
        std::setlocale(LC_ALL, c_.c_str());
        std::locale::global(cpp_);
    }
    // A copy would restore the locales a second time when it went away, possibly in the middle of
    // a test.
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

private:
    std::string c_;
    std::locale cpp_;
};

TEST_F(DatabaseManagerTest, NumberTextsUseADecimalPointUnderALocaleWithADecimalComma) {
    // The guard must exist before the first setlocale call that changes anything, or it would save
    // the German locale as the one to restore.
    LocaleGuard guard;
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    // setlocale affects only the C functions. This call also changes the default locale for C++
    // streams, so a conversion through either route would show a comma or digit grouping.
    std::locale::global(std::locale("de_DE.UTF-8"));
    char probe[16];
    // Proves that C formatting now writes a comma. Without that, the checks below could pass
    // simply because the locale was not active.
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5") << "the locale did not take effect";

    DatabaseManager::SetFloat("f", 1.5f);
    EXPECT_EQ(Stored("f"), "1.5");
    DatabaseManager::SetDouble("d", -2.25);
    EXPECT_EQ(Stored("d"), "-2.25");
    DatabaseManager::SetInt("n", 1234567);
    EXPECT_EQ(Stored("n"), "1234567") << "no digit grouping";
    Plant("x", "0.75");
    EXPECT_EQ(DatabaseManager::GetFloat("x", 0.0f), 0.75f);
    EXPECT_EQ(DatabaseManager::GetDouble("x", 0.0), 0.75);
    // The comma is refused even while the locale uses it, so a saved number reads the same on
    // every machine.
    Plant("x", "0,75");
    EXPECT_THROW(DatabaseManager::GetDouble("x", 0.0), StoredValueFormatError);
}

// Text reads differ from number reads on empty text: a stored "" comes back as "" and does not
// give the default.
TEST_F(DatabaseManagerTest, TextsAreStoredUnchangedAndOnlyAnAbsentKeyGivesTheDefault) {
    EXPECT_EQ(DatabaseManager::GetString("s", "fallback"), "fallback");
    for (const char* text : {"Complete", " padded ", "1,5", "Zürich", ""}) {
        SCOPED_TRACE(text);
        DatabaseManager::SetString("s", text);
        EXPECT_EQ(Stored("s"), text);
        EXPECT_EQ(DatabaseManager::GetString("s", "fallback"), text);
    }
}

TEST_F(DatabaseManagerTest, RemoveKeyDeletesThatOneEntry) {
    DatabaseManager::SetInt("a", 1);
    // An entry with empty text still counts as present, so HasKey must be true for it.
    DatabaseManager::SetString("b", "");
    EXPECT_TRUE(DatabaseManager::HasKey("a"));
    EXPECT_TRUE(DatabaseManager::HasKey("b"));
    EXPECT_FALSE(DatabaseManager::HasKey("c"));
    DatabaseManager::RemoveKey("a");
    // Removing a key that was never there must do nothing.
    DatabaseManager::RemoveKey("c");
    EXPECT_FALSE(DatabaseManager::HasKey("a"));
    EXPECT_TRUE(DatabaseManager::HasKey("b"));
    EXPECT_EQ(DatabaseManager::GetInt("a", 5), 5);
}

TEST(DatabaseManagerSave, WritesTheEntriesOutBeforeTheFrameEnds) {
    testing_support::TempFolder folder;
    const auto path = folder / "preferences.json";
    TestEngine t(
        1, 0.02,
        std::make_unique<engine::PreferenceStore>(std::make_unique<engine::StoreFile>(path)));
    DatabaseManager::SetInt(Constants::kCoins, 75);
    // A separate store opened on the same path finds no key yet, which shows that SetInt changes
    // only memory until Save is called.
    EXPECT_FALSE(engine::PreferenceStore(std::make_unique<engine::StoreFile>(path)).Has("kCoins"));
    DatabaseManager::Save();
    // A new store has to be opened after Save, since it can know the value only from the file.
    engine::PreferenceStore reopened(std::make_unique<engine::StoreFile>(path));
    EXPECT_EQ(reopened.GetText("kCoins", "<absent>"), "75");
}

TEST(DatabaseManagerEncrypt, ReturnsItsArgumentUnchanged) {
    EXPECT_EQ(DatabaseManager::Encrypt("abc"), "abc");
    EXPECT_EQ(DatabaseManager::Encrypt(""), "");
}

} // namespace
