// The program's options: good command lines and the bad ones that must give a message.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, GoodLinesGiveTheirOptions) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--script", "s.txt",
                          "--speed", "2.5", "--dump-state"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& o = *parsed.options;
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(o.speed, 2.5);
    EXPECT_TRUE(o.dumpState);

    const ParsedCommandLine twoMode =
        ParseCommandLine({"--two-mode", "2", "10", "3", "--script", "s.txt"});
    ASSERT_TRUE(twoMode.options) << twoMode.error;
    ASSERT_TRUE(twoMode.options->twoMode);
    EXPECT_EQ(twoMode.options->twoMode->mode, 2);
    EXPECT_EQ(twoMode.options->twoMode->mission, 10);
    EXPECT_EQ(twoMode.options->twoMode->weapon, 3);

    const ParsedCommandLine bare = ParseCommandLine({});
    ASSERT_TRUE(bare.options);
    EXPECT_FALSE(bare.options->speed); // unthrottled
    EXPECT_FALSE(bare.options->script);
}

TEST(CommandLine, BadLinesNameTheFault) {
    const struct {
        Args args;
        const char* fragment;
    } cases[] = {
        {{"--window", "--headless"}, "cannot both be given"},
        {{"--headless", "--window"}, "cannot both be given"},
        {{"--screenshot", "a.png"}, "--screenshot needs --script"},
        {{"--script", "s", "--screenshot"}, "--screenshot needs a file"},
        {{"--script", "s", "--screenshot", "a.png", "--headless"}, "needs the window"},
        {{"--frame"}, "unknown option '--frame'"},
        {{"--seed"}, "--seed needs"},
        {{"--seed", "-3"}, "not a whole number"},
        {{"--seed", "12x"}, "not a whole number"},
        {{"--speed", "0"}, "not a number above 0"},
        {{"--speed", "-1"}, "not a number above 0"},
        {{"--speed", "fast"}, "not a number above 0"},
        {{"--speed", "inf"}, "not a number above 0"},
        {{"--speed", "--headless"}, "--speed needs"},
        {{"--script"}, "--script needs a file"},
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--two-mode", "3", "1", "0", "--script", "s"}, "MODE (1 or 2)"},
        {{"--two-mode", "1", "11", "0", "--script", "s"}, "MISSION (1 to 10)"},
        {{"--two-mode", "2", "0", "0", "--script", "s"}, "MISSION (1 to 10)"},
        {{"--two-mode", "1", "1", "4", "--script", "s"}, "WEAPON (0 to 3)"},
        {{"--two-mode", "1", "1"}, "WEAPON (0 to 3)"},
        {{"--two-mode", "1", "x", "0"}, "MISSION (1 to 10)"},
        {{"--two-mode", "1", "2", "0", "--headless"}, "needs --script"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        EXPECT_FALSE(parsed.options) << c.args.front();
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
            << c.args.front() << ": " << parsed.error;
    }
}

// Forced either way, or the window exactly when a display is there (a screenshot needs it).
TEST(CommandLine, FrontEndFollowsTheChoiceThenTheDisplay) {
    const struct {
        Args args;
        bool display;
        bool window;
    } cases[] = {
        {{}, true, true},
        {{}, false, false},
        {{"--window"}, false, true},
        {{"--window", "--window"}, true, true},
        {{"--headless"}, true, false},
        {{"--script", "s", "--screenshot", "a.png"}, false, true},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        ASSERT_TRUE(parsed.options) << parsed.error;
        EXPECT_EQ(WantsWindow(*parsed.options, c.display), c.window)
            << testing::PrintToString(c.args) << " display " << c.display;
    }
    const ParsedCommandLine shot = ParseCommandLine({"--script", "s", "--screenshot", "a.png"});
    EXPECT_EQ(shot.options->screenshot, std::filesystem::path("a.png"));
}

} // namespace
