/*
 * Parses a script one line at a time. ParseScriptLine splits the line into words, picks a branch
 * by the first word, and that branch checks the rest and fills the ScriptCommand fields its verb
 * uses. The first failed check ends the parse with an error and no command. Values that may hold
 * blanks are read from the raw line instead of the words. Nothing is kept between calls, so the
 * order of lines is not checked here.
 */
#include "app/ScriptCommand.h"

#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Words and the rest of a line split at the same blanks, so `expect` reads its value from where
// its third word starts, whatever blank stands before it.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

// Runs of blanks count as one separator, so no word is ever empty. For the last word `end` is
// npos: substr then stops at the end of the line, and the next search, starting from npos, finds
// nothing and ends the loop.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;) {
        const std::size_t end = line.find_first_of(kBlanks, at);
        words.emplace_back(line.substr(at, end - at));
        at = line.find_first_not_of(kBlanks, end);
    }
    return words;
}

// The error texts below repeat the wait, frame and screen limits as plain digits, so a change here
// needs the same change there.
constexpr double kLongestWaitSeconds = 3600;
// A recorded frame is at most this long: the window steps none longer.
constexpr double kLongestFrameSeconds = 1;
constexpr double kLargestScreen = 16384;
constexpr double kLargestLook = 1e6;

// The whole word must be the number: "1.5s" stops at the s and fails. from_chars also reads "inf"
// and "nan", which isfinite turns away, so range checks after this never meet them. `out` may
// already be written when this returns false.
bool ToNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// Takes a minus sign, so callers check the lower bound themselves. "2.5" fails at the point, and a
// number too big for an int fails through `ec`.
bool ToCount(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Reads the full 64 bits directly, since a double would lose digits above 2^53. The unsigned form
// of from_chars accepts no minus sign, so "-1" fails.
bool ToSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool Within(double value, double min, double max) {
    return value >= min && value <= max;
}

// A text value written as a JSON string, so any text (blanks at its ends, quotes, a new line)
// stands on one line.
bool ToText(const std::string& json, std::string& out) {
    // With exceptions off, malformed or empty JSON gives a discarded value, which is not a string,
    // so the one test below covers both bad JSON and valid JSON of another type, such as 5.
    const nlohmann::json parsed = nlohmann::json::parse(json, nullptr, false);
    if (!parsed.is_string()) return false;
    out = parsed.get<std::string>();
    return true;
}

// The rest of the line after `skip` words, trimmed, as written.
std::string RawRestAfter(std::string_view line, int skip) {
    std::size_t at = 0;
    // Each round steps over the blanks and then one word. A line that ends with or before the last
    // skipped word has no rest and gives an empty string. With `skip` 0 the loop does nothing and
    // the whole line is just trimmed.
    for (int i = 0; i < skip; ++i) {
        at = line.find_first_not_of(kBlanks, at);
        at = line.find_first_of(kBlanks, at);
        if (at == std::string_view::npos) return {};
    }
    std::string_view rest = line.substr(at);
    const std::size_t first = rest.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(rest.substr(first, rest.find_last_not_of(kBlanks) - first + 1));
}

// The rest of the line after `skip` words, trimmed, without surrounding double quotes.
std::string RestAfter(std::string_view line, int skip) {
    std::string rest = RawRestAfter(line, skip);
    // The size test keeps a lone quote, which is both front and back, as it is. Only one outer
    // pair goes and no escapes are read, so `" a "` becomes a with its blanks kept.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"')
        rest = rest.substr(1, rest.size() - 2);
    return rest;
}

bool OneOf(const std::string& word, std::initializer_list<std::string_view> choices) {
    for (std::string_view choice : choices)
        if (word == choice) return true;
    return false;
}

} // namespace

ParsedScriptLine ParseScriptLine(std::string_view line, int lineNumber) {
    const std::vector<std::string> words = Words(line);
    // A blank or comment line returns neither a command nor an error, so callers must test both.
    // The # counts only at the start of the first word; "pause # now" fails as too many words.
    if (words.empty() || words[0].front() == '#') return {};
    const std::string& verb = words[0];
    ScriptCommand c;
    c.line = lineNumber;
    c.source = RawRestAfter(line, 0);
    // Returns an empty command along with the message, so whatever a branch had already put in `c`
    // is dropped.
    auto bad = [&](std::string why) { return ParsedScriptLine{{}, verb + ": " + std::move(why)}; };
    // Counts the words after the verb. Checks put it (or a size test) first, so that `||` stops
    // before a missing word is indexed.
    auto arity = [&](std::size_t n) { return words.size() == n + 1; };

    if (verb == "wait") {
        c.verb = ScriptCommand::Verb::Wait;
        // An hour of game time is longer than any mission; beyond it a typo runs for days.
        if (!arity(1) || !ToNumber(words[1], c.number) || c.number < 0 ||
            c.number > kLongestWaitSeconds)
            return bad("needs one number of seconds, 0 to 3600");
    } else if (verb == "press") {
        c.verb = ScriptCommand::Verb::Press;
        if (!arity(1)) return bad("needs one handler name");
        c.text = words[1];
    } else if (verb == "tap") {
        c.verb = ScriptCommand::Verb::Tap;
        if (!arity(2) || !ToNumber(words[1], c.number) || !ToNumber(words[2], c.y))
            return bad("needs a point X Y in canvas units");
    } else if (verb == "level") {
        c.verb = ScriptCommand::Verb::Level;
        if (!arity(1) || !ToCount(words[1], c.count) || c.count < 1)
            return bad("needs one mission number, 1 or more");
    } else if (verb == "thumb") {
        c.verb = ScriptCommand::Verb::Thumb;
        if (!arity(1) || !ToCount(words[1], c.count) || c.count < 0)
            return bad("needs one weapon id, 0 or more");
    } else if (verb == "switch") {
        c.verb = ScriptCommand::Verb::Switch;
        if (!arity(2) || !OneOf(words[1], {"sfx", "music"}) || !OneOf(words[2], {"on", "off"}))
            return bad("needs sfx or music, then on or off");
        c.text = words[1];
        c.on = words[2] == "on";
    } else if (verb == "kill") {
        c.verb = ScriptCommand::Verb::Kill;
        if (arity(1) && words[1] == "all") {
            // Only the word "all" can give -1: a typed -1 falls to the next test and is refused
            // for being below 1.
            c.count = -1;
        } else if (!arity(1) || !ToCount(words[1], c.count) || c.count < 1) {
            return bad("needs a number of enemies, 1 or more, or all");
        }
    } else if (verb == "damage" || verb == "hunger") {
        c.verb = verb == "damage" ? ScriptCommand::Verb::Damage : ScriptCommand::Verb::Hunger;
        if (!arity(1) || !ToNumber(words[1], c.number) || c.number <= 0)
            return bad("needs one number above 0");
    } else if (verb == "shield") {
        c.verb = ScriptCommand::Verb::Shield;
        if (!arity(1) || !OneOf(words[1], {"on", "off"})) return bad("needs on or off");
        c.on = words[1] == "on";
    } else if (verb == "pause" || verb == "dump") {
        c.verb = verb == "pause" ? ScriptCommand::Verb::Pause : ScriptCommand::Verb::Dump;
        if (!arity(0)) return bad("takes nothing more");
    } else if (verb == "ad") {
        c.verb = ScriptCommand::Verb::Ad;
        // A minimum instead of an exact count, because finish takes one word more than the other
        // events.
        if (words.size() < 3 || !OneOf(words[1], {"primary", "secondary", "video"}))
            return bad("needs a network (primary, secondary, video) and an event");
        c.text = words[1];
        c.event = words[2];
        if (c.event == "finish") {
            if (!arity(3) || !OneOf(words[3], {"failed", "skipped", "finished"}))
                return bad("finish needs a result: failed, skipped or finished");
            // Only finish is tied to a network; the other events pass here with any of the three.
            if (c.text != "video") return bad("finish is the video network's event");
            c.argument = words[3];
        } else if (!OneOf(c.event, {"load-ok", "load-fail", "reward", "impression", "close",
                                    "banner-ok", "banner-fail"})) {
            return bad("unknown event '" + c.event +
                       "' (load-ok, load-fail, reward, impression, close, banner-ok, "
                       "banner-fail, finish RESULT)");
        } else if (!arity(2)) {
            return bad(c.event + " takes nothing more");
        }
    } else if (verb == "hit") {
        c.verb = ScriptCommand::Verb::Hit;
        if (words.size() < 3 || words.size() > 5 || !ToCount(words[1], c.count) || c.count < 1 ||
            !ToNumber(words[2], c.number) || c.number <= 0)
            return bad("needs a live enemy's number (1 or more) and hit points above 0");
        for (std::size_t i = 3; i < words.size(); ++i) {
            // Any word other than melee picks `behind` for the moment, but the next check refuses
            // unknown words before the flag is set. A flag that is already true means a repeat:
            // "hit 1 30 melee melee" fails on its last word, while melee and behind pass in either
            // order.
            bool& flag = words[i] == "melee" ? c.melee : c.behind;
            if (!OneOf(words[i], {"melee", "behind"}) || flag)
                return bad("takes melee and behind after the hit points, each at most once");
            flag = true;
        }
    } else if (verb == "focus") {
        c.verb = ScriptCommand::Verb::Focus;
        if (!arity(1) || !OneOf(words[1], {"lost", "gained"})) return bad("needs lost or gained");
        c.on = words[1] == "gained";
    } else if (verb == "app") {
        c.verb = ScriptCommand::Verb::App;
        if (!arity(1) || !OneOf(words[1], {"hidden", "shown", "low-memory"}))
            return bad("needs hidden, shown or low-memory");
        c.text = words[1];
    } else if (verb == "move" || verb == "look") {
        const bool move = verb == "move";
        c.verb = move ? ScriptCommand::Verb::Move : ScriptCommand::Verb::Look;
        // One branch serves both verbs but the fields differ in meaning: for move `number` is
        // forward and `y` right, for look `number` is right and `y` up. This is the order in which
        // recorded::Controls writes them.
        const double limit = move ? 1 : kLargestLook;
        if (!arity(2) || !ToNumber(words[1], c.number) || !ToNumber(words[2], c.y) ||
            !Within(c.number, -limit, limit) || !Within(c.y, -limit, limit))
            return bad(move ? "needs forward and right, each -1 to 1"
                            : "needs right and up movement");
    } else if (verb == "fire") {
        c.verb = ScriptCommand::Verb::Fire;
        if (!arity(1) || !OneOf(words[1], {"on", "off"})) return bad("needs on or off");
        c.on = words[1] == "on";
    } else if (verb == "jump" || verb == "reload" || verb == "back") {
        c.verb = verb == "jump"     ? ScriptCommand::Verb::Jump
                 : verb == "reload" ? ScriptCommand::Verb::Reload
                                    : ScriptCommand::Verb::Back;
        if (!arity(0)) return bad("takes nothing more");
    } else if (verb == "slot") {
        c.verb = ScriptCommand::Verb::Slot;
        if (!arity(1) || !ToCount(words[1], c.count) || c.count < 0 || c.count > 9)
            return bad("needs a slot key, 0 to 9");
    } else if (verb == "frame") {
        c.verb = ScriptCommand::Verb::Frame;
        if (words.size() < 2) return bad("needs the seconds of one frame or more");
        // "frame 0.016 0.033" gives two frames, stepped in the order written. One bad length
        // refuses the whole line, including the lengths already added.
        for (std::size_t i = 1; i < words.size(); ++i) {
            double seconds = 0;
            if (!ToNumber(words[i], seconds) || seconds <= 0 || seconds > kLongestFrameSeconds)
                return bad("each frame lasts above 0 and at most 1 second");
            c.frames.push_back(seconds);
        }
    } else if (verb == "screen") {
        c.verb = ScriptCommand::Verb::Screen;
        // Both sizes are read as doubles and must equal their floor, so "800.0" passes and "800.5"
        // does not.
        if (!arity(2) || !ToNumber(words[1], c.number) || !ToNumber(words[2], c.y) ||
            !Within(c.number, 1, kLargestScreen) || !Within(c.y, 1, kLargestScreen) ||
            c.number != std::floor(c.number) || c.y != std::floor(c.y))
            return bad("needs a width and a height in whole pixels, 1 to 16384");
    } else if (verb == "two-mode") {
        c.verb = ScriptCommand::Verb::TwoMode;
        // The mode is read as an int, the mission and weapon as doubles held to whole values,
        // since the command has a single int field for counts. So "2.0" is fine as a mission but
        // not as a mode.
        if (!arity(3) || !ToCount(words[1], c.count) || !ToNumber(words[2], c.number) ||
            !ToNumber(words[3], c.y) || !Within(c.count, 1, 2) || !Within(c.number, 1, 10) ||
            !Within(c.y, 0, 3) || c.number != std::floor(c.number) || c.y != std::floor(c.y))
            return bad("needs MODE (1 or 2), MISSION (1 to 10) and WEAPON (0 to 3)");
    } else if (verb == "seed") {
        c.verb = ScriptCommand::Verb::Seed;
        if (!arity(1) || !ToSeed(words[1], c.seed))
            return bad("needs a whole number from 0 to " +
                       std::to_string(std::numeric_limits<std::uint64_t>::max()));
    } else if (verb == "config") {
        c.verb = ScriptCommand::Verb::Config;
        // No exact word count, because blanks inside the JSON string split it into several words.
        // The value comes from the raw line, so `config title "a  b"` keeps both blanks. Anything
        // after the closing quote makes the JSON invalid and the line bad.
        if (words.size() < 3 || !ToText(RawRestAfter(line, 2), c.argument))
            return bad("needs a key and a value written as a JSON string");
        c.text = words[1];
    } else if (verb == "store") {
        c.verb = ScriptCommand::Verb::Store;
        if (words.size() < 4 || !OneOf(words[2], {"int", "float", "text"}))
            return bad("needs a key, a type (int, float, text) and a value");
        c.text = words[1];
        c.event = words[2];
        const std::string value = RawRestAfter(line, 3);
        int whole = 0;
        // For int and float, arity(3) makes sure the raw rest is a single word. Text has no such
        // limit, as its JSON string may hold blanks.
        const bool good = c.event == "int"     ? arity(3) && ToCount(value, whole)
                          : c.event == "float" ? arity(3) && ToNumber(value, c.number)
                                               : ToText(value, c.argument);
        if (!good)
            return bad(c.event == "text" ? "a text value is written as a JSON string"
                                         : "needs one " + c.event + " value");
        // Parsed into a local first, so `count` stays 0 for the float and text types.
        if (c.event == "int") c.count = whole;
    } else if (verb == "net") {
        c.verb = ScriptCommand::Verb::Net;
        if (!arity(1) || !OneOf(words[1], {"on", "off"})) return bad("needs on or off");
        c.on = words[1] == "on";
    } else if (verb == "expect") {
        c.verb = ScriptCommand::Verb::Expect;
        if (words.size() < 3) return bad("needs a path and a value");
        c.text = words[1];
        // The value is the rest of the line with its inner blanks unchanged, so several words need
        // no quotes. Quotes are needed for blanks at the ends or for an empty value: `""` counts
        // as the third word and leaves the argument empty.
        c.argument = RestAfter(line, 2);
    } else {
        // Verbs match exactly, so "Wait" with a capital ends up here too. This message names the
        // word itself and skips the verb prefix that `bad` adds.
        return {{}, "unknown command '" + verb + "'"};
    }
    return {c, {}};
}
