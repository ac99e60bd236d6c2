// The program's options: good command lines and the bad ones that must give a message, and
// the checks of the script file and the data folder they name.
#include "app/CommandLine.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using Args = std::vector<std::string>;

// Runs each command line through ParseCommandLine and reads the options back, so a renamed or
// dropped option fails here. The three lines cover the ordinary options, --two-mode with its three
// values, and no arguments.
TEST(CommandLine, GoodLinesGiveTheirOptions) {
    const ParsedCommandLine parsed =
        ParseCommandLine({"--headless", "--data-dir", "/tmp/d", "--seed", "42", "--script", "s.txt",
                          "--speed", "2.5", "--dump-state", "--developer"});
    // ASSERT rather than EXPECT: the next line dereferences options, which must not happen when
    // parsing failed. The parser's message is printed with the failure.
    ASSERT_TRUE(parsed.options) << parsed.error;
    const CommandLine& o = *parsed.options;
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(o.speed, 2.5);
    EXPECT_TRUE(o.dumpState);
    EXPECT_TRUE(o.developer);

    // The three values are read in the order mode, mission, weapon. 2, 10 and 3 are the highest
    // each may be; the test of range edges takes the lowest, 1, 1 and 0.
    const ParsedCommandLine twoMode =
        ParseCommandLine({"--two-mode", "2", "10", "3", "--script", "s.txt"});
    ASSERT_TRUE(twoMode.options) << twoMode.error;
    ASSERT_TRUE(twoMode.options->twoMode);
    EXPECT_EQ(twoMode.options->twoMode->mode, 2);
    EXPECT_EQ(twoMode.options->twoMode->mission, 10);
    EXPECT_EQ(twoMode.options->twoMode->weapon, 3);

    // An empty command line is a good one: options is set, while speed, script and framesPerSecond
    // inside it stay unset, so "not given" can be told from a value.
    const ParsedCommandLine bare = ParseCommandLine({});
    ASSERT_TRUE(bare.options);
    EXPECT_FALSE(bare.options->speed); // unthrottled
    EXPECT_FALSE(bare.options->script);
    EXPECT_FALSE(bare.options->developer);       // players never see the developer screen
    EXPECT_FALSE(bare.options->framesPerSecond); // the window's own cap
}

// Each row pairs a command line with words its message must contain. Neighbouring rows mark where
// one fault ends and another begins: "--speed --headless" lacks a value, because a word starting
// with two dashes is not taken as one, while "--seed -3" has a value that is refused.
TEST(CommandLine, BadLinesNameTheFault) {
    const struct {
        Args args;
        // Matched as a substring, so the rest of the message may be reworded without touching the
        // row.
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
        // Numbers past their range or no numbers at all.
        {{"--seed", "18446744073709551616"}, "not a whole number from 0 to 18446744073709551615"},
        {{"--seed", ""}, "--seed: '' is not a whole number"},
        {{"--seed", "0x10"}, "'0x10' is not a whole number"},
        {{"--speed", ""}, "not a number above 0"},
        {{"--speed", "nan"}, "not a number above 0"},
        {{"--speed", "1e400"}, "not a number above 0"},
        {{"--speed", "0.0099"}, "--speed: '0.0099' is slower than the slowest pace, 0.01"},
        {{"--speed", "1e-300"}, "slower than the slowest pace"},
        {{"--two-mode", "1", "99999999999", "0", "--script", "s"}, "MISSION (1 to 10)"},
        {{"--two-mode", "1", "", "0", "--script", "s"}, "MISSION (1 to 10)"},
        // Values without their option, empty arguments, options of another form.
        {{"--headless", "extra"}, "unexpected 'extra': a value goes right after its option"},
        {{"--seed", "1", "2"}, "unexpected '2'"},
        {{"--two-mode", "1", "1", "0", "5", "--script", "s"}, "unexpected '5'"},
        {{""}, "unexpected ''"},
        {{"-x"}, "unknown option '-x'"},
        {{"--seed=1"}, "unknown option '--seed=1'"},
        // A value option given twice, even with the same value.
        {{"--seed", "1", "--seed", "2"}, "--seed is given twice; give it once"},
        {{"--data-dir", "/a", "--data-dir", "/a"}, "--data-dir is given twice"},
        {{"--script", "a", "--script", "b"}, "--script is given twice"},
        {{"--speed", "1", "--speed", "1"}, "--speed is given twice"},
        {{"--script", "s", "--screenshot", "a", "--screenshot", "b"},
         "--screenshot is given twice"},
        {{"--two-mode", "1", "1", "0", "--two-mode", "2", "1", "0"}, "--two-mode is given twice"},
        {{"--fps"}, "--fps needs a whole number from 1 to 1000"},
        {{"--fps", "0"}, "--fps: '0' is not a whole number from 1 to 1000"},
        {{"--fps", "1001"}, "not a whole number from 1 to 1000"},
        {{"--fps", "59.94"}, "not a whole number"},
        {{"--fps", "-60"}, "not a whole number"},
        {{"--fps", "30", "--fps", "30"}, "--fps is given twice"},
        {{"--fps", "30", "--headless"}, "--fps needs the window, not --headless"},
        {{"--fps", "30", "--script", "s"}, "a script's pace is --speed"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine parsed = ParseCommandLine(c.args);
        // front() needs at least one argument in each row. The row for an empty argument holds one
        // empty string, not an empty list.
        EXPECT_FALSE(parsed.options) << c.args.front();
        // EXPECT lets the remaining rows run after a mismatch, so one run lists every row that
        // fails.
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
            << c.args.front() << ": " << parsed.error;
    }
}

// Forced either way, or the window exactly when a display is there (a screenshot needs it).
TEST(CommandLine, FrontEndFollowsTheChoiceThenTheDisplay) {
    // An explicit --window or --headless outweighs the display flag in both directions, and a
    // screenshot asks for a window even with no display. Repeating --window is accepted, unlike
    // repeating an option that takes a value.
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
        // The whole list is printed, not front() as in the test above: the first two rows have no
        // arguments, and front() of an empty vector is undefined.
        EXPECT_EQ(WantsWindow(*parsed.options, c.display), c.window)
            << testing::PrintToString(c.args) << " display " << c.display;
    }
    // The same arguments as the last row of the table, whose ASSERT has already ended the test if
    // they do not parse, so options is dereferenced without another check.
    const ParsedCommandLine shot = ParseCommandLine({"--script", "s", "--screenshot", "a.png"});
    EXPECT_EQ(shot.options->screenshot, std::filesystem::path("a.png"));
}

TEST(CommandLine, ValuesAtTheEdgesOfTheirRangesAreTaken) {
    // --two-mode stands here without --script and is accepted; the bad-line table refuses that
    // combination once --headless is added.
    const ParsedCommandLine parsed = ParseCommandLine(
        {"--speed", "0.01", "--seed", "18446744073709551615", "--two-mode", "1", "1", "0"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    // Exact comparison: the text must convert to the same double as the literal 0.01, and the
    // slowest pace itself is allowed, while 0.0099 is refused.
    EXPECT_EQ(parsed.options->speed, 0.01);
    // The largest unsigned 64-bit number, 2^64 - 1. One more, 18446744073709551616, is refused in
    // the bad-line table, so the parser must notice overflow instead of wrapping to 0.
    EXPECT_EQ(parsed.options->seed, 18446744073709551615u);
    // Zero is a proper seed though not a proper speed. 1e300 is huge but still finite in a double,
    // whereas 1e400 overflows and is refused.
    const ParsedCommandLine zero = ParseCommandLine({"--seed", "0", "--speed", "1e300"});
    ASSERT_TRUE(zero.options) << zero.error;
    EXPECT_EQ(zero.options->seed, 0u);
    // Both ends of the range are included; their outer neighbours, 0 and 1001, are refused in the
    // bad-line table.
    for (const char* fps : {"1", "1000"}) {
        const ParsedCommandLine capped = ParseCommandLine({"--fps", fps, "--window"});
        ASSERT_TRUE(capped.options) << capped.error;
        EXPECT_EQ(capped.options->framesPerSecond, std::stoi(fps));
    }
}

TEST(CommandLine, AScriptIsReadWholeOrTheReasonIsGiven) {
    testing_support::TempFolder folder;
    // The length is given because a string built from the bare literal would stop at the zero
    // byte, after "wait 1". The 24 bytes are the 23 written ones and the literal's closing zero,
    // so the read must keep zeros, the carriage return and a byte that is not valid UTF-8.
    const std::string bytes("wait 1\0press PlayBtn\r\n\xff", 24);
    folder.Plant("play.script", bytes);
    folder.Plant("empty.script", "");
    std::filesystem::create_directory(folder / "folder.script");
    // Opening a pipe for reading normally blocks until a writer appears, so a reader that opened
    // it before looking at its type would hang the test here.
    ASSERT_EQ(::mkfifo((folder / "pipe.script").c_str(), 0644), 0); // no one ever writes to it
    const std::string longest(kMaxScriptBytes, '#');
    folder.Plant("longest.script", longest);
    // One byte over the limit. With the row before it, this pins the limit as inclusive: exactly
    // kMaxScriptBytes is read, one more is refused.
    folder.Plant("huge.script", longest + "\n");
    const struct {
        const char* name;
        std::string expected; // the text read, or the reason
        bool read;
    } cases[] = {
        {"play.script", bytes, true},
        {"empty.script", "", true},
        {"missing.script", "no such file", false},
        {"folder.script", "a folder, not a file", false},
        {"pipe.script", "not a regular file (a pipe or a device cannot be a script)", false},
        {"/dev/zero", "not a regular file (a pipe or a device cannot be a script)", false},
        {"longest.script", longest, true},
        {"huge.script", "larger than 1048576 bytes, too big for a script", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker no row expects, so a failed read that clears or partly fills the caller's text
        // is caught below.
        std::string text = "<untouched>";
        std::string error;
        // The /dev/zero row relies on the join dropping the folder when the name is absolute, as
        // std::filesystem::path does; otherwise the file would merely be missing.
        EXPECT_EQ(ReadScriptFile(folder / c.name, text, error), c.read);
        // One column serves both outcomes: c.read picks whether the text or the reason is
        // compared. Strings compare by length too, so bytes after a zero count.
        EXPECT_EQ(c.read ? text : error, c.expected);
        if (!c.read) {
            EXPECT_EQ(text, "<untouched>");
        }
    }
}

// An empty string from DataFolderProblem means the folder can be used; otherwise it holds the
// reason.
TEST(CommandLine, ADataFolderThatTakesNoFilesIsFoundBeforeTheRun) {
    testing_support::TempFolder folder;
    EXPECT_EQ(DataFolderProblem(folder.Path()), "");
    EXPECT_TRUE(folder.Names().empty()) << "the probe is gone again";
    // Even the superuser makes no files here.
    EXPECT_EQ(DataFolderProblem("/sys").rfind("no file can be made in it: ", 0), 0u);
    // rfind with position 0 can match at the very start and nowhere else, so 0 means "begins
    // with". What follows the colon is left open. A missing folder is reported as a problem, with
    // the same opening words as one that refuses files.
    EXPECT_EQ(DataFolderProblem(folder / "missing").rfind("no file can be made in it: ", 0), 0u);
}

} // namespace
