// Script lines: each command's good forms and the bad lines the parser must refuse.
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <tuple>

#include <string>

namespace {

using Verb = ScriptCommand::Verb;

// Feeds script lines to ParseScriptLine and checks both halves of the result: the command with its
// fields, and the error text. Good lines are compared field by field, bad ones by a fragment of
// the reason they are refused with, and blank or comment lines must give neither command nor
// error. A further table checks how blanks split a line into words and where the value of expect
// begins and ends. The last test goes one level up to ScriptDriver::Parse, which takes a whole
// text, numbers its lines and reports the first bad one.
TEST(ScriptCommand, GoodLinesParse) {
    // Each row gives the full set of compared fields, so a field that a verb does not use must
    // stay zero, false or empty. The fields are shared between verbs: level keeps its mission in
    // count, while "hit 2 30" keeps the enemy in count (2) and the damage in number (30). "kill
    // all" is stored as count -1, which keeps it apart from a written number such as 3.
    const struct {
        const char* line;
        Verb verb;
        double number;
        int count;
        bool on;
        const char* text;
        const char* argument;
    } cases[] = {
        {"wait 2.5", Verb::Wait, 2.5, 0, false, "", ""},
        {"wait 0", Verb::Wait, 0, 0, false, "", ""},
        {"press PlayBtn", Verb::Press, 0, 0, false, "PlayBtn", ""},
        {"level 20", Verb::Level, 0, 20, false, "", ""},
        {"thumb 0", Verb::Thumb, 0, 0, false, "", ""},
        {"switch music off", Verb::Switch, 0, 0, false, "music", ""},
        {"switch sfx on", Verb::Switch, 0, 0, true, "sfx", ""},
        {"kill all", Verb::Kill, 0, -1, false, "", ""},
        {"kill 3", Verb::Kill, 0, 3, false, "", ""},
        {"damage 40", Verb::Damage, 40, 0, false, "", ""},
        {"hunger 12.5", Verb::Hunger, 12.5, 0, false, "", ""},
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
    };
    for (const auto& c : cases) {
        // The parser sees a single line and cannot know its place in a script, so the caller
        // passes the number in. It must come back unchanged in got.line.
        const ParsedScriptLine parsed = ParseScriptLine(c.line, 7);
        // This must be an ASSERT: the next line dereferences the optional, which is undefined when
        // the line was refused.
        ASSERT_TRUE(parsed.command) << c.line << ": " << parsed.error;
        const ScriptCommand& got = *parsed.command;
        EXPECT_EQ(got.verb, c.verb) << c.line;
        EXPECT_EQ(got.line, 7);
        EXPECT_EQ(got.number, c.number) << c.line;
        EXPECT_EQ(got.count, c.count) << c.line;
        EXPECT_EQ(got.on, c.on) << c.line;
        EXPECT_EQ(got.text, c.text) << c.line;
        EXPECT_EQ(got.argument, c.argument) << c.line;
    }
    // The flags after the damage may come in either order and are independent, so "behind melee"
    // sets both. They have no column in the table above.
    for (const auto& [line, melee, behind] :
         {std::tuple{"hit 1 5 melee", true, false}, std::tuple{"hit 1 5 behind melee", true, true},
          std::tuple{"hit 1 5 behind", false, true}}) {
        const ParsedScriptLine parsed = ParseScriptLine(line, 1);
        ASSERT_TRUE(parsed.command) << line << ": " << parsed.error;
        EXPECT_EQ(parsed.command->melee, melee) << line;
        EXPECT_EQ(parsed.command->behind, behind) << line;
    }
}

// A missing command alone does not mean failure; the error text decides. A caller that tested the
// command only would refuse a script for its blank lines. In the last row a tab stands before the
// #, so leading blanks are passed over before the comment mark is looked for.
TEST(ScriptCommand, BlankLinesAndCommentsAreNothing) {
    for (const char* line : {"", "   ", "# a comment", "\t#wait 3"}) {
        const ParsedScriptLine parsed = ParseScriptLine(line, 1);
        EXPECT_FALSE(parsed.command) << line;
        EXPECT_TRUE(parsed.error.empty()) << line;
    }
}

TEST(ScriptCommand, BadLinesAreRefusedWithTheReason) {
    // Many rows sit just past an edge: 3600.5 is over the limit of 3600 seconds, level 0 and hit 0
    // are below the first number that counts. "hunger nan" needs its own row because NaN compares
    // false with everything, so a check written as "number <= 0" would let it through.
    const struct {
        const char* line;
        const char* fragment;
    } cases[] = {
        {"jump", "unknown command 'jump'"},
        {"wait", "wait: needs one number"},
        {"wait -1", "wait: needs one number"},
        {"wait 2s", "wait: needs one number"},
        {"wait 3600.5", "wait: needs one number of seconds, 0 to 3600"},
        {"wait 1e17", "wait: needs one number of seconds, 0 to 3600"},
        {"press", "press: needs one handler"},
        {"press A B", "press: needs one handler"},
        {"level 0", "level: needs one mission number"},
        {"level one", "level: needs one mission number"},
        {"thumb -1", "thumb: needs one weapon id"},
        {"switch sound on", "switch: needs sfx or music"},
        {"switch music maybe", "switch: needs sfx or music"},
        {"kill 0", "kill: needs a number"},
        {"kill some", "kill: needs a number"},
        {"damage 0", "damage: needs one number above 0"},
        {"hunger nan", "hunger: needs one number above 0"},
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
    };
    for (const auto& c : cases) {
        const ParsedScriptLine parsed = ParseScriptLine(c.line, 1);
        EXPECT_FALSE(parsed.command) << c.line;
        // Searching for a fragment pins the reason and leaves the rest of the wording free. An
        // empty error gives npos too, so a line refused without a reason also fails here.
        EXPECT_NE(parsed.error.find(c.fragment), std::string::npos)
            << c.line << ": " << parsed.error;
    }
}

// Any blank between words splits them, and expect's value starts at its third word whichever
// blank comes before it (a form feed once let the value come from the fourth).
TEST(ScriptCommand, EveryBlankSplitsTheWordsAndTheValueAlike) {
    using namespace std::string_literals;
    // The line and path are std::string because the last row holds NUL bytes. The s suffix keeps
    // the literal's full length; a plain literal would end at its first NUL. A NUL is no blank, so
    // it stays in the path, and the form feed after it is what splits that line.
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
        // The value keeps its inner blanks ("Main Menu") but loses trailing ones such as \r or
        // \v\f. A pair of quotes around it is dropped, so "" stands for an empty value.
        EXPECT_EQ(parsed.command->argument, c.value) << c.line;
    }
    // The same blanks must work for other verbs. A \r at the end is what a Windows line end leaves
    // behind after a split at \n; taken for a word, it would make "wait 3" fail as having too
    // much.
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
    EXPECT_TRUE(bad.commands.empty());
    // rfind from position 0 can match at the very start only, which makes this a "starts with"
    // check.
    EXPECT_EQ(bad.error.rfind("line 3: wait:", 0), 0u) << bad.error;
}

} // namespace
