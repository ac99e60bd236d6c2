// Whole script files as a player or a tool might leave them: line ends of either kind, bytes
// that are no text, numbers past every range, each form of docs/scripting.md broken. A bad file
// is refused whole with its first bad line named; nothing of it runs.
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// Gives whole script texts to ScriptDriver::Parse and checks the error and the command list
// together. A good text has no error and one command for each line that is neither blank nor a
// comment. A bad text has an error that begins with the number of its first bad line, and an empty
// command list even if good lines came before. The rows cover line ends, stray bytes, numbers in
// forms or sizes that are refused, and missing or surplus words.
TEST(ScriptFile, ABadFileIsRefusedWholeAtItsFirstBadLine) {
    const struct {
        const char* name;
        // A std::string, so that rows with the s suffix keep their NUL bytes. The binary row is
        // split after \x7f because a hex escape swallows every hex digit that follows, and the E
        // of ELF is one.
        std::string text;
        std::string error; // empty: the file is good
        // Zero for a bad text wherever the fault lies: "a bad last line" has two good commands
        // before it and still keeps none.
        std::size_t commands;
    } cases[] = {
        {"line ends of either kind", "wait 1\r\npress PlayBtn\r\nexpect scene MainMenu\r\n", "", 3},
        {"no line end at the end", "# first\n\nwait 1\npause", "", 2},
        {"only comments", "# nothing\n   \n\t# at all\n", "", 0},
        {"counted lines include blanks and comments", "wait 1\n\n# c\nwiat 2\nwait 3\n",
         "line 4: unknown command 'wiat'", 0},
        {"a bad last line", "wait 1\npress PlayBtn\npress\n", "line 3: press: needs one handler",
         0},
        {"commands are lower case", "WAIT 1\n", "line 1: unknown command 'WAIT'", 0},
        {"a NUL inside a word", "wa\0it 1\n"s, "line 1: unknown command 'wa\0it'"s, 0},
        {"binary",
         "\x7f"
         "ELF\x02\x01\x01\0\0\0\n"s,
         "line 1: unknown command '\x7f"
         "ELF\x02\x01\x01\0\0\0'"s,
         0},
        {"a byte-order mark", "\xEF\xBB\xBFwait 1\n", "line 1: unknown command '\xEF\xBB\xBFwait'",
         0},
        {"a wait past the range of numbers", "wait 1e400\n", "line 1: wait: needs one number", 0},
        {"a wait forever", "wait inf\n", "line 1: wait: needs one number", 0},
        {"a wait in hex", "wait 0x10\n", "line 1: wait: needs one number", 0},
        {"a wait with a unit", "wait 1;\n", "line 1: wait: needs one number", 0},
        {"a mission past 32 bits", "level 99999999999\n", "line 1: level: needs one mission number",
         0},
        {"a weapon as a number with a point", "thumb 1.0\n", "line 1: thumb: needs one weapon id",
         0},
        {"enemies past 32 bits", "kill 2147483648\n", "line 1: kill: needs a number", 0},
        {"damage below nothing", "damage -inf\n", "line 1: damage: needs one number above 0", 0},
        {"hunger of nothing", "hunger 0\n", "line 1: hunger: needs one number above 0", 0},
        {"a network in capitals", "ad PRIMARY load-ok\n", "line 1: ad: needs a network", 0},
        {"an event without a network", "ad load-ok\n", "line 1: ad: needs a network", 0},
        {"a finish with two results", "ad video finish finished failed\n",
         "line 1: ad: finish needs a result", 0},
        {"a switch without a state", "switch sfx\n", "line 1: switch: needs sfx or music", 0},
        {"net with a number", "net 1\n", "line 1: net: needs on or off", 0},
        {"expect without a value", "expect store.kCoins\n", "line 1: expect: needs a path", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptDriver::Parsed parsed = ScriptDriver::Parse(c.text);
        // Compares as many characters as the row gives. For a good text that is zero characters,
        // so this check passes whatever the error is, and the next one has to prove that there is
        // none.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(parsed.error.empty(), c.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.commands.size(), c.commands) << "a bad file keeps no command";
    }
}

} // namespace
