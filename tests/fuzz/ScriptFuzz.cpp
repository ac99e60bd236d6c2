// Fuzz target: any bytes as a game script, read whole by the driver and line by line by the
// command parser. It must never crash, the two readings must agree, and every command it
// accepts must hold the form its verb promises. Needs nothing of the engine.
#include "app/ScriptCommand.h"
#include "app/ScriptDriver.h"

#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Names the broken promise and the line, its unprintable bytes as \xNN.
[[noreturn]] void Fail(const char* what, std::string_view line) {
    std::string shown;
    for (const char c : line) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isprint(byte) && c != '\\') {
            shown += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    std::fprintf(stderr, "script fuzz: %s in \"%s\"\n", what, shown.c_str());
    std::abort();
}

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// What `expect PATH VALUE` must read as its value, worked out on its own: the line from its
// third word on, trimmed, without one pair of surrounding double quotes.
std::string ExpectedValue(std::string_view line) {
    std::size_t at = 0;
    for (int word = 0; word < 2; ++word) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
    }
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    std::size_t end = line.size();
    while (end > at && IsBlank(line[end - 1]))
        --end;
    std::string_view value = line.substr(at, end - at);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void CheckForm(const ScriptCommand& c, std::string_view line) {
    using Verb = ScriptCommand::Verb;
    switch (c.verb) {
    case Verb::Wait:
        if (!std::isfinite(c.number) || c.number < 0) Fail("a wait that is no time", line);
        break;
    case Verb::Damage:
    case Verb::Hunger:
        if (!std::isfinite(c.number) || c.number <= 0) Fail("no points", line);
        break;
    case Verb::Tap:
        if (!std::isfinite(c.number) || !std::isfinite(c.y)) Fail("a point off any canvas", line);
        break;
    case Verb::Level:
        if (c.count < 1) Fail("a mission below 1", line);
        break;
    case Verb::Thumb:
        if (c.count < 0) Fail("a negative weapon id", line);
        break;
    case Verb::Kill:
        if (c.count < 1 && c.count != -1) Fail("no enemies to kill", line);
        break;
    case Verb::Press:
    case Verb::Switch:
    case Verb::Ad:
        if (c.text.empty()) Fail("no name", line);
        break;
    case Verb::Expect:
        if (c.text.empty()) Fail("no path", line);
        if (c.argument != ExpectedValue(line)) Fail("expect reads another value", line);
        break;
    case Verb::Hit:
        if (c.count < 1) Fail("no enemy to hit", line);
        if (!std::isfinite(c.number) || c.number <= 0) Fail("no points", line);
        break;
    case Verb::Move:
        if (!(std::abs(c.number) <= 1) || !(std::abs(c.y) <= 1)) Fail("a move past full", line);
        break;
    case Verb::Look:
        if (!std::isfinite(c.number) || !std::isfinite(c.y)) Fail("a look of no size", line);
        break;
    case Verb::Slot:
        if (c.count < 0 || c.count > 9) Fail("no slot key", line);
        break;
    case Verb::Frame:
        if (c.frames.empty()) Fail("no frames", line);
        for (const double seconds : c.frames)
            if (!(seconds > 0 && seconds <= 1)) Fail("a frame of no length", line);
        break;
    case Verb::Screen:
        if (!(c.number >= 1) || !(c.y >= 1)) Fail("a screen of no pixels", line);
        break;
    case Verb::TwoMode:
        if (c.count < 1 || c.count > 2) Fail("no such mode", line);
        break;
    case Verb::Config:
    case Verb::Store:
        if (c.text.empty()) Fail("no key", line);
        break;
    case Verb::Net:
    case Verb::Shield:
    case Verb::Pause:
    case Verb::Dump:
    case Verb::Focus:
    case Verb::App:
    case Verb::Fire:
    case Verb::Jump:
    case Verb::Reload:
    case Verb::Back:
    case Verb::Seed:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ScriptDriver::Parsed whole = ScriptDriver::Parse(text);

    // The same text a line at a time: the commands in order, or the first bad line's error.
    std::vector<ScriptCommand> commands;
    std::string firstError;
    int number = 0;
    bool started = false; // a command other than a start line has come
    bool seeded = false;
    for (std::size_t start = 0; start < text.size() && firstError.empty();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const ParsedScriptLine parsed = ParseScriptLine(line, ++number);
        if (parsed.command && !parsed.error.empty()) Fail("a command with an error", line);
        if (!parsed.error.empty()) {
            firstError = "line " + std::to_string(number) + ": " + parsed.error;
        } else if (parsed.command) {
            if (parsed.command->line != number) Fail("a command on the wrong line", line);
            CheckForm(*parsed.command, line);
            // A whole script also keeps its start lines first, and one seed at most.
            const bool seed = parsed.command->verb == ScriptCommand::Verb::Seed;
            const std::string at = "line " + std::to_string(number) + ": ";
            if (!parsed.command->IsStartLine())
                started = true;
            else if (started)
                firstError =
                    at + "start lines (seed, config, store) come before every other command";
            else if (seed && seeded)
                firstError = at + "seed: a script has one seed";
            seeded = seeded || seed;
            if (firstError.empty()) commands.push_back(*parsed.command);
        }
    }

    if (whole.error != firstError) Fail("the whole script names another error", text);
    if (!whole.error.empty()) {
        if (!whole.commands.empty()) Fail("commands kept from a bad script", text);
        return 0;
    }
    if (whole.commands.size() != commands.size()) Fail("another number of commands", text);
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const ScriptCommand& a = whole.commands[i];
        const ScriptCommand& b = commands[i];
        if (a.verb != b.verb || a.line != b.line || a.count != b.count || a.on != b.on ||
            a.text != b.text || a.event != b.event || a.argument != b.argument ||
            !(a.number == b.number))
            Fail("the whole script reads a command otherwise", text);
    }
    return 0;
}
