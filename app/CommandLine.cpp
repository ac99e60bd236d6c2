/*
 * Turns the program's arguments into a CommandLine, or into one message about the first thing
 * wrong with them. ParseCommandLine walks the arguments once, reading numbers through small strict
 * parsers, and then checks which options go together, since they may come in any order.
 * WantsWindow settles the front end from the result, while ReadScriptFile and DataFolderProblem
 * try the named file and folder themselves. No state is kept between the calls.
 */
#include "app/CommandLine.h"

#include "platform/engine/DiskFileSystem.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

#include <stdlib.h>
#include <unistd.h>

namespace {

// Slower than this a frame would take seconds of wall time, and the pacing's arithmetic leaves
// the clock's range long before the run ends.
constexpr double kSlowestSpeed = 0.01;

// The options that take values: each may be given once.
bool TakesValue(const std::string& option) {
    // An option that reads a value in ParseCommandLine must be listed here too, or a second one
    // would quietly replace the first. Plain flags are left out: repeating them changes nothing.
    return option == "--screenshot" || option == "--data-dir" || option == "--script" ||
           option == "--seed" || option == "--speed" || option == "--two-mode" || option == "--fps";
}

// from_chars takes no leading space or plus sign, and no minus for an unsigned type; a value past
// 64 bits gives an error code. The `ptr == end` test refuses a tail: in `12x` the reading stops at
// the x.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// `out` is written before the range is tested, so it may hold a refused value, such as 2000
// against a limit of 1000; use it only after a true.
bool ParseWhole(const std::string& text, int min, int max, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && out >= min && out <= max;
}

// from_chars reads `inf` and `nan` as numbers, hence the isfinite test. A form such as `1e-3` is
// accepted here and left to the caller's lower limit.
bool ParseSpeed(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty() && std::isfinite(out) && out > 0;
}

} // namespace

// The ranges are written out by hand: keep them in step with kSlowestSpeed, the frame rate limits
// in the header and the `parts` table of --two-mode.
std::string UsageText() {
    return "usage: fps-missions [options]\n"
           "  --help            show this text\n"
           "  --data-dir DIR    keep preferences and the log in DIR\n"
           "  --seed N          seed of the game's random source (a whole number)\n"
           "  --window          play in a window (the default when a display is present)\n"
           "  --headless        run without a window (the default without a display)\n"
           "  --screenshot FILE with --script: save the last frame drawn as PNG (window only)\n"
           "  --script FILE     drive the game with a script (see docs/scripting.md);\n"
           "                    without one the autoplay plays a few missions\n"
           "  --speed X         game seconds per wall second (0.01 or more, 1 for real time);\n"
           "                    without it frames run as fast as they can\n"
           "  --fps N           at most N frames a second in the window (1 to 1000, default 60);\n"
           "                    vertical sync too where the display gives it\n"
           "  --dump-state      print the final state as JSON on exit\n"
           "  --developer       open the developer screen (ad test panel, sample scene)\n"
           "  --two-mode MODE MISSION WEAPON\n"
           "                    play the two-mode scene: mode 1 or 2, mission 1 to 10, weapon 0 to "
           "3\n";
}

// `arguments` must not hold the program's name, which would be refused as a stray value. The first
// fault ends the parse, and --help does not stop it, so a bad option after --help is still an
// error.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    std::set<std::string> given;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (TakesValue(arg) && !given.insert(arg).second)
            return {{}, arg + " is given twice; give it once"};
        // Takes the next argument and moves `i` onto it, so the loop's own step passes over it.
        // One that starts with `--` is refused, so `--script --headless` reports a missing file;
        // `-1` goes through and is left to the number parsers. `arg` still names the option, being
        // bound before `i` moves.
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless" || arg == "--window") {
            const auto chosen =
                arg == "--window" ? CommandLine::FrontEnd::Window : CommandLine::FrontEnd::Headless;
            if (options.frontEnd != CommandLine::FrontEnd::Automatic && options.frontEnd != chosen)
                return {{}, "--window and --headless cannot both be given"};
            options.frontEnd = chosen;
        } else if (arg == "--screenshot") {
            if (!value(text) || text.empty()) return {{}, "--screenshot needs a file"};
            options.screenshot = text;
        } else if (arg == "--dump-state") {
            options.dumpState = true;
        } else if (arg == "--developer") {
            options.developer = true;
        } else if (arg == "--data-dir") {
            if (!value(text) || text.empty()) return {{}, "--data-dir needs a folder"};
            options.dataDir = text;
        } else if (arg == "--script") {
            if (!value(text) || text.empty()) return {{}, "--script needs a file"};
            options.script = text;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text)) return {{}, "--seed needs a whole number"};
            if (!ParseSeed(text, seed))
                return {{},
                        "--seed: '" + text + "' is not a whole number from 0 to " +
                            std::to_string(std::numeric_limits<std::uint64_t>::max())};
            options.seed = seed;
        } else if (arg == "--speed") {
            double speed = 0;
            if (!value(text)) return {{}, "--speed needs a number above 0"};
            if (!ParseSpeed(text, speed))
                return {{}, "--speed: '" + text + "' is not a number above 0"};
            // 0.005 passes ParseSpeed and is stopped here; 0.01 itself is allowed.
            if (speed < kSlowestSpeed)
                return {{}, "--speed: '" + text + "' is slower than the slowest pace, 0.01"};
            options.speed = speed;
        } else if (arg == "--fps") {
            int fps = 0;
            const std::string range = std::to_string(kFewestFramesPerSecond) + " to " +
                                      std::to_string(kMostFramesPerSecond);
            if (!value(text)) return {{}, "--fps needs a whole number from " + range};
            if (!ParseWhole(text, kFewestFramesPerSecond, kMostFramesPerSecond, fps))
                return {{}, "--fps: '" + text + "' is not a whole number from " + range};
            options.framesPerSecond = fps;
        } else if (arg == "--two-mode") {
            CommandLine::TwoMode start;
            // Each row says where a value goes and its limits, in the order they are typed.
            // `--two-mode 2 11 0` stores mode 2, then fails on 11 and names MISSION; `start`
            // reaches the options only when all three are good.
            const struct {
                int* field;
                int min, max;
                const char* what;
            } parts[] = {{&start.mode, 1, 2, "MODE (1 or 2)"},
                         {&start.mission, 1, 10, "MISSION (1 to 10)"},
                         {&start.weapon, 0, 3, "WEAPON (0 to 3)"}};
            for (const auto& part : parts) {
                if (!value(text) || !ParseWhole(text, part.min, part.max, *part.field))
                    return {{}, std::string("--two-mode needs ") + part.what};
            }
            options.twoMode = start;
        } else if (arg.empty() || arg.front() != '-') {
            return {{}, "unexpected '" + arg + "': a value goes right after its option"};
        } else {
            return {{}, "unknown option '" + arg + "'"};
        }
    }
    // Checked after the loop because --script may follow --two-mode. Only an explicit --headless
    // is refused: whether Automatic finds a display is not known here.
    if (options.twoMode && !options.script && options.frontEnd == CommandLine::FrontEnd::Headless)
        return {{}, "--two-mode headless needs --script (the autoplay plays the menus' missions)"};
    if (options.framesPerSecond && options.frontEnd == CommandLine::FrontEnd::Headless)
        return {{}, "--fps needs the window, not --headless"};
    if (options.framesPerSecond && options.script)
        return {{}, "--fps paces a person's play; a script's pace is --speed"};
    if (options.screenshot && !options.script) return {{}, "--screenshot needs --script"};
    if (options.screenshot && options.frontEnd == CommandLine::FrontEnd::Headless)
        return {{}, "--screenshot needs the window, not --headless"};
    return {options, {}};
}

bool WantsWindow(const CommandLine& options, bool displayPresent) {
    switch (options.frontEnd) {
    case CommandLine::FrontEnd::Window:
        return true;
    case CommandLine::FrontEnd::Headless:
        return false;
    case CommandLine::FrontEnd::Automatic:
        // A screenshot asks for the window even when no display was found.
        return displayPresent || options.screenshot.has_value();
    }
    return false;
}

// `text` is set only on success and `error` only on failure; the other is left as it was.
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    engine::DiskFileSystem disk;
    engine::FileSystem::ReadResult read = disk.Read(file, kMaxScriptBytes);
    using Status = engine::FileSystem::ReadResult::Status;
    switch (read.status) {
    case Status::Ok:
        text = std::move(read.bytes);
        return true;
    case Status::Missing:
        error = "no such file";
        return false;
    case Status::NotRegular:
        // A pipe or a device never ends or waits for a writer: the game would hang or fill up.
        error = disk.Kind(file) == engine::FileKind::Folder
                    ? "a folder, not a file"
                    : "not a regular file (a pipe or a device cannot be a script)";
        return false;
    case Status::TooLarge:
        error = "larger than " + std::to_string(kMaxScriptBytes) + " bytes, too big for a script";
        return false;
    case Status::Failed:
        error = read.error;
        return false;
    }
    return false;
}

std::string DataFolderProblem(const std::filesystem::path& folder) {
    // mkstemp writes the real name over the X's, so the string must be writable, and unlink below
    // finds the file by it. It makes a file under a name not yet taken, so no existing file is
    // touched.
    std::string probe = (folder / ".fps-missions-probe-XXXXXX").string();
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return "no file can be made in it: " +
               std::error_code(errno, std::generic_category()).message();
    ::close(fd);
    ::unlink(probe.c_str());
    return {};
}
