// One line of a game script, parsed: what to do and its arguments, checked for form only (what
// the game state makes of it is the driver's business). See docs/scripting.md.
// Knows nothing of the engine or the game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct ScriptCommand {
    enum class Verb {
        Wait,   // number: seconds of game time
        Press,  // text: handler
        Tap,    // number, y: a canvas point
        Level,  // count: mission number
        Thumb,  // count: weapon id
        Switch, // text: "sfx" or "music"; on
        Kill,   // count: enemies, -1 for all
        Damage, // number: hit points
        Pause,
        Hunger, // number: hunger points
        Shield, // on: the player takes no hits (a testing aid)
        Ad,     // text: network, event: event, argument: finish result
        Net,    // on
        Expect, // text: path, argument: value
        Dump,
        Hit,   // count: live enemy from 1, number: hit points; melee, behind
        Focus, // on: gained
        App,   // text: "hidden", "shown" or "low-memory"
        // What the controls hand the player: held move and fire, look movement, key presses.
        Move,    // number: forward, y: right
        Look,    // number: right, y: up
        Fire,    // on
        Jump,    // nothing more
        Reload,  // nothing more
        Slot,    // count: 0 to 9
        Back,    // the back button
        Frame,   // frames: the length of each frame stepped
        Screen,  // number, y: the screen's width and height in pixels
        TwoMode, // count: mode, number: mission, y: weapon
        // Start lines, read before the game starts.
        Seed,   // seed
        Config, // text: key, argument: value
        Store,  // text: key, event: "int", "float" or "text", argument: value
    };

    Verb verb = Verb::Dump;
    int line = 0; // from 1
    double number = 0;
    double y = 0;
    int count = 0;
    bool on = false;
    bool melee = false;
    bool behind = false;
    std::string text;
    std::string event;
    std::string argument;
    std::uint64_t seed = 0;
    std::vector<double> frames;
    std::string source; // the line as written, blanks trimmed at both ends

    // Seed, Config and Store set up the run and come before every other command.
    bool IsStartLine() const {
        return verb == Verb::Seed || verb == Verb::Config || verb == Verb::Store;
    }
};

// A line is a command, nothing (blank or a # comment) or an error message.
struct ParsedScriptLine {
    std::optional<ScriptCommand> command;
    std::string error; // set only for a bad line
};

ParsedScriptLine ParseScriptLine(std::string_view line, int lineNumber);
