// One line of a game script, parsed: what to do and its arguments, checked for form only (what
// the game state makes of it is the driver's business). See docs/scripting.md.
// Knows nothing of the engine or the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct ScriptCommand {
    enum class Verb {
        Wait,   // number: seconds of game time
        Press,  // text: handler
        Level,  // count: mission number
        Thumb,  // count: weapon id
        Switch, // text: "sfx" or "music"; on
        Kill,   // count: enemies, -1 for all
        Damage, // number: hit points
        Pause,
        Hunger, // number: hunger points
        Ad,     // text: network, event: event, argument: finish result
        Net,    // on
        Expect, // text: path, argument: value
        Dump,
        Hit,   // count: live enemy from 1, number: hit points; melee, behind
        Focus, // on: gained
    };

    Verb verb = Verb::Dump;
    int line = 0; // from 1
    double number = 0;
    int count = 0;
    bool on = false;
    bool melee = false;
    bool behind = false;
    std::string text;
    std::string event;
    std::string argument;
};

// A line is a command, nothing (blank or a # comment) or an error message.
struct ParsedScriptLine {
    std::optional<ScriptCommand> command;
    std::string error; // set only for a bad line
};

ParsedScriptLine ParseScriptLine(std::string_view line, int lineNumber);
