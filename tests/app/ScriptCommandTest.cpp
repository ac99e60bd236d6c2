// Script lines: each command's good forms and the bad lines the parser must refuse.
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <tuple>

#include <string>

namespace {

using Verb = ScriptCommand::Verb;

// Each row gives the whole result expected of one line, with 0, false or an empty string for the
// columns its verb leaves alone, so a value stored in the wrong field fails just as a missing one
// does. Fields without a column (y, seed, frames, source, melee, behind) are checked on their own
// after the loop.
TEST(ScriptCommand, GoodLinesParse) {
    const struct {
        const char* line;
        Verb verb;
        // The fractional value, or the first of them when a verb takes two: "look -3.5 12" gives
        // -3.5 here. In "hit 2 30" the enemy's number goes to count and 30 comes here.
        double number;
        // The whole-number operand. "kill all" is stored as -1, which cannot clash with a real
        // number of enemies, and a stored int keeps its sign, as in -75.
        int count;
        bool on;
        const char* text;
        // What follows the name held in text. A quoted value arrives without its quotes and with
        // its escapes decoded, so the \n written as two characters in the kName row becomes one
        // real line break, while the blanks inside the quotes stay.
        const char* argument;
    } cases[] = {
        {"wait 2.5", Verb::Wait, 2.5, 0, false, "", ""},
        {"wait 0", Verb::Wait, 0, 0, false, "", ""},
        {"press PlayBtn", Verb::Press, 0, 0, false, "PlayBtn", ""},
        {"tap 1232.5 672", Verb::Tap, 1232.5, 0, false, "", ""},
        {"level 20", Verb::Level, 0, 20, false, "", ""},
        {"thumb 0", Verb::Thumb, 0, 0, false, "", ""},
        {"switch music off", Verb::Switch, 0, 0, false, "music", ""},
        {"switch sfx on", Verb::Switch, 0, 0, true, "sfx", ""},
        {"kill all", Verb::Kill, 0, -1, false, "", ""},
        {"kill 3", Verb::Kill, 0, 3, false, "", ""},
        {"damage 40", Verb::Damage, 40, 0, false, "", ""},
        {"hunger 12.5", Verb::Hunger, 12.5, 0, false, "", ""},
        {"shield on", Verb::Shield, 0, 0, true, "", ""},
        {"shield off", Verb::Shield, 0, 0, false, "", ""},
        {"pause", Verb::Pause, 0, 0, false, "", ""},
        {"ad video finish skipped", Verb::Ad, 0, 0, false, "video", "skipped"},
        {"ad primary load-ok", Verb::Ad, 0, 0, false, "primary", ""},
        {"net off", Verb::Net, 0, 0, false, "", ""},
        {"expect labels.KilledText Killed : 0/5", Verb::Expect, 0, 0, false, "labels.KilledText",
         "Killed : 0/5"},
        {"expect store.kCurrentEnv \"\"", Verb::Expect, 0, 0, false, "store.kCurrentEnv", ""},
        {"  dump  ", Verb::Dump, 0, 0, false, "", ""},
        {"hit 2 30", Verb::Hit, 30, 2, false, "", ""},
        {"focus gained", Verb::Focus, 0, 0, true, "", ""},
        {"focus lost", Verb::Focus, 0, 0, false, "", ""},
        {"ad secondary banner-fail", Verb::Ad, 0, 0, false, "secondary", ""},
        {"app low-memory", Verb::App, 0, 0, false, "low-memory", ""},
        {"move -1 0.25", Verb::Move, -1, 0, false, "", ""},
        {"look -3.5 12", Verb::Look, -3.5, 0, false, "", ""},
        {"fire on", Verb::Fire, 0, 0, true, "", ""},
        {"jump", Verb::Jump, 0, 0, false, "", ""},
        {"slot 9", Verb::Slot, 0, 9, false, "", ""},
        {"back", Verb::Back, 0, 0, false, "", ""},
        {"screen 640 360", Verb::Screen, 640, 0, false, "", ""},
        {"two-mode 2 10 3", Verb::TwoMode, 10, 2, false, "", ""},
        {"config net.versionUrl \"http://127.0.0.1:8/v.json\"", Verb::Config, 0, 0, false,
         "net.versionUrl", "http://127.0.0.1:8/v.json"},
        {"store kName text \" two  blanks\\n\"", Verb::Store, 0, 0, false, "kName",
         " two  blanks\n"},
        {"store kCoins int -75", Verb::Store, 0, -75, false, "kCoins", ""},
        {"store kVolume float 0.25", Verb::Store, 0.25, 0, false, "kVolume", ""},
    };
    for (const auto& c : cases) {
        // The 7 is arbitrary: the parser sees one line at a time, so the caller supplies its
        // position and the command must carry it back unchanged.
        const ParsedScriptLine parsed = ParseScriptLine(c.line, 7);
        // Must be an ASSERT, since the next line dereferences the command. The first row that
        // fails to parse therefore ends the test and prints the parser's own reason.
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        const ScriptCommand& got = *parsed.command;
        EXPECT_EQ(got.verb, c.verb) << c.line;
        EXPECT_EQ(got.line, 7);
        // Exact comparison is sound here: every number in the table, such as 12.5 or 0.25, has an
        // exact binary form.
        EXPECT_EQ(got.number, c.number) << c.line;
        EXPECT_EQ(got.count, c.count) << c.line;
        EXPECT_EQ(got.on, c.on) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_EQ(got.argument, c.argument) << c.line;
    }
    // The second coordinate has a field of its own: 10 goes to number and 672 to y.
    EXPECT_EQ(ParseScriptLine("tap 10 672", 1).command->y, 672);
    // This is the largest unsigned 64-bit value. Read through a double it would round up to 2^64,
    // and a signed type could not hold it, so the seed has to be parsed as an unsigned integer.
    EXPECT_EQ(ParseScriptLine("seed 18446744073709551615", 1).command->seed, 18446744073709551615u);
    // A recorded frame's length comes back as the very number written.
    EXPECT_EQ(ParseScriptLine("frame 0.016683292 0.1 1e-3", 1).command->frames,
              (std::vector<double>{0.016683292, 0.1, 1e-3}));
    // The source loses the blanks and the carriage return at its ends, but the two blanks between
    // its words stay as written.
    EXPECT_EQ(ParseScriptLine("  press  PlayBtn \r", 1).command->source, "press  PlayBtn");
    // The words after the damage are optional and may come in either order, each setting only its
    // own flag. The last row shows that behind does not imply melee.
    for (const auto& [line, melee, behind] :
         {std::tuple{"hit 1 5 melee", true, false}, std::tuple{"hit 1 5 behind melee", true, true},
          std::tuple{"hit 1 5 behind", false, true}}) {
        const ParsedScriptLine parsed = ParseScriptLine(line, 1);
        ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->melee, melee) << line;
        EXPECT_EQ(parsed.command->behind, behind) << line;
    }
}

// A third outcome beside a command and an error: both stay empty. A commented-out command such as
// "#wait 3" is not parsed, even with a tab before the #.
TEST(ScriptCommand, BlankLinesAndCommentsAreNothing) {
    for (const char* line : {"", "   ", "# a comment", "\t#wait 3"}) {
        const ParsedScriptLine parsed = ParseScriptLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        // The empty error is what tells a line with nothing to do from a bad one, as neither
        // yields a command.
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ScriptCommand, BadLinesAreRefusedWithTheReason) {
    const struct {
        const char* line;
        // A part of the message that is enough to recognise the reason, not the full text.
        const char* fragment;
    } cases[] = {
        {"fly", "unknown command 'fly'"},
        {"wait", "wait: needs one number"},
        {"wait -1", "wait: needs one number"},
        {"wait 2s", "wait: needs one number"},
        {"wait 3600.5", "wait: needs one number of seconds, 0 to 3600"},
        {"wait 1e17", "wait: needs one number of seconds, 0 to 3600"},
        {"press", "press: needs one handler"},
        {"press A B", "press: needs one handler"},
        {"tap 100", "tap: needs a point X Y"},
        {"tap x 100", "tap: needs a point X Y"},
        {"level 0", "level: needs one mission number"},
        {"level one", "level: needs one mission number"},
        {"thumb -1", "thumb: needs one weapon id"},
        {"switch sound on", "switch: needs sfx or music"},
        {"switch music maybe", "switch: needs sfx or music"},
        {"kill 0", "kill: needs a number"},
        {"kill some", "kill: needs a number"},
        {"damage 0", "damage: needs one number above 0"},
        {"hunger nan", "hunger: needs one number above 0"},
        {"shield", "shield: needs on or off"},
        {"shield up", "shield: needs on or off"},
        {"pause now", "pause: takes nothing more"},
        {"ad tv load-ok", "ad: needs a network"},
        {"ad primary explode", "unknown event 'explode'"},
        {"ad video finish", "finish needs a result"},
        {"ad video finish maybe", "finish needs a result"},
        {"ad primary finish finished", "finish is the video network's event"},
        {"ad primary close now", "close takes nothing more"},
        {"net maybe", "net: needs on or off"},
        {"expect scene", "expect: needs a path and a value"},
        {"dump all", "dump: takes nothing more"},
        {"hit 0 10", "hit: needs a live enemy's number"},
        {"hit 1", "hit: needs a live enemy's number"},
        {"hit 1 -5", "hit: needs a live enemy's number"},
        {"hit 1 5 melee melee", "each at most once"},
        {"hit 1 5 sideways", "each at most once"},
        {"focus", "focus: needs lost or gained"},
        {"focus off", "focus: needs lost or gained"},
        {"app gone", "app: needs hidden, shown or low-memory"},
        {"move 1.5 0", "move: needs forward and right, each -1 to 1"},
        {"look 1", "look: needs right and up"},
        {"fire maybe", "fire: needs on or off"},
        {"jump high", "jump: takes nothing more"},
        {"slot 10", "slot: needs a slot key, 0 to 9"},
        {"frame", "frame: needs the seconds"},
        {"frame 0.016 0", "frame: each frame lasts above 0 and at most 1 second"},
        {"frame 2", "frame: each frame lasts above 0 and at most 1 second"},
        {"screen 640.5 360", "screen: needs a width and a height in whole pixels"},
        {"screen 0 360", "screen: needs a width and a height in whole pixels"},
        {"two-mode 3 1 0", "two-mode: needs MODE"},
        {"seed -1", "seed: needs a whole number"},
        {"config packageId com.example", "config: needs a key and a value written as a JSON"},
        {"store kCoins int 2.5", "store: needs one int value"},
        {"store kCoins int 99999999999", "store: needs one int value"},
        {"store kName text plain", "store: a text value is written as a JSON string"},
        {"store kName number 1", "store: needs a key, a type (int, float, text) and a value"},
    };
    for (const auto& c : cases) {
        const ParsedScriptLine parsed = ParseScriptLine(c.line, 1);
        EXPECT_FALSE(parsed.command) << c.line;
        // The fragment may stand anywhere in the message, so the wording around it can change
        // without breaking the row.
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
            << c.line << ": " << parsed.error;
    }
}

// Any blank between words splits them, and expect's value starts at its third word whichever
// blank comes before it (a form feed once let the value come from the fourth).
TEST(ScriptCommand, EveryBlankSplitsTheWordsAndTheValueAlike) {
    using namespace std::string_literals;
    // The line and path are std::string because the last row holds NUL characters, at which a
    // plain C string would end. A NUL is not a blank but the form feed is, so that path is "sce"
    // with three NULs and the value starts at "ne".
    const struct {
        std::string line;
        std::string path;
        const char* value;
    } cases[] = {
        {"expect\vscene\fMainMenu", "scene", "MainMenu"},
        {"expect scene\fMain Menu", "scene", "Main Menu"},
        {"expect\tlabels.KilledText\t\"Killed : 0/5\"\r", "labels.KilledText", "Killed : 0/5"},
        {"expect store.kCurrentEnv \"\"\r", "store.kCurrentEnv", ""},
        {"expect views.Menu true\v\f", "views.Menu", "true"},
        // found by the script fuzz target
        {"expect sce\0\0\0\fne TwoModeGamePlay"s, "sce\0\0\0"s, "ne TwoModeGamePlay"},
    };
    for (const auto& c : cases) {
        const ParsedScriptLine parsed = ParseScriptLine(c.line, 1);
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->text, c.path) << c.line;
        // Blanks at the end of the line are dropped and those inside the value kept: "true\v\f"
        // gives "true", while "Main Menu" keeps its space.
        EXPECT_EQ(parsed.command->argument, c.value) << c.line;
    }
    // The same blanks before, between and after the words of other commands; only acceptance is
    // checked here.
    for (const char* line : {"wait\f3", "wait\v3\r", "\fkill\tall"}) {
        const ParsedScriptLine parsed = ParseScriptLine(line, 1);
        EXPECT_TRUE(parsed.command) << line << ": " << parsed.error;
    }
}

TEST(ScriptCommand, AScriptNamesItsFirstBadLine) {
    const ScriptDriver::Parsed good = ScriptDriver::Parse("# start\nwait 3\n\npress PlayBtn\n");
    EXPECT_TRUE(good.error.empty());
    ASSERT_EQ(good.commands.size(), 2u);
    EXPECT_EQ(good.commands[1].line, 4);

    const ScriptDriver::Parsed bad = ScriptDriver::Parse("wait 3\npress PlayBtn\nwait x\nfly\n");
    // One bad line voids the whole script: the two good commands before it are not handed back
    // either.
    EXPECT_TRUE(bad.commands.empty());
    EXPECT_EQ(bad.error.rfind("line 3: wait:", 0), 0u) << bad.error;

    // The start is read before the game runs: it cannot come after a command, nor twice.
    EXPECT_TRUE(ScriptDriver::Parse("# record\nseed 3\nconfig a \"b\"\nwait 1\n").error.empty());
    // Each of these lines is good by itself. Only their order is wrong, so the check belongs to
    // the parse of the whole script, and it names the late start line rather than the wait before
    // it.
    EXPECT_EQ(ScriptDriver::Parse("seed 3\nwait 1\nstore kCoins int 5\n").error,
              "line 3: start lines (seed, config, store) come before every other command");
    // The repeated seed is blamed, not the first one.
    EXPECT_EQ(ScriptDriver::Parse("seed 3\nseed 4\n").error, "line 2: seed: a script has one seed");
}

} // namespace
