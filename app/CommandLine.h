// The options of the fps-missions program, and the checks of what they name before anything
// runs (the script read whole, the data folder able to take files). Nothing here exits: each
// returns a result or a message for the user, and main decides (exit code 2 for bad use).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    // Automatic: the window when a display is present, else headless.
    enum class FrontEnd { Automatic, Window, Headless };

    bool help = false;
    FrontEnd frontEnd = FrontEnd::Automatic;
    std::optional<std::filesystem::path> screenshot; // the last frame, saved after a script
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> script; // none: the autoplay plays
    // Game time per wall time; none: unthrottled, as fast as the machine steps frames.
    std::optional<double> speed;
    // Frames a second at most of the window a person plays (a script's pace is the speed's).
    std::optional<int> framesPerSecond;
    bool dumpState = false;
    bool developer = false; // the developer screen and its start-up load
    // Plays the two-mode scene: mode 1 or 2, mission 1 to 10, weapon 0 to 3.
    struct TwoMode {
        int mode = 0, mission = 0, weapon = 0;
    };
    std::optional<TwoMode> twoMode;
};

struct ParsedCommandLine {
    std::optional<CommandLine> options; // empty when the command line is bad
    std::string error;
};

// The frame rates `--fps` takes.
constexpr int kFewestFramesPerSecond = 1;
constexpr int kMostFramesPerSecond = 1000;

// Every option at most once; a value option takes the next argument, which may not start "--".
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// Scripts are typed by hand; one past this is not a script.
constexpr std::size_t kMaxScriptBytes = 1024 * 1024;
// Reads the script named on the command line, a regular file of at most kMaxScriptBytes; false
// with the reason (missing, a folder, a pipe or device, too large, unreadable) in `error`.
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error);
// Empty when a new file can be made in `folder`, else why not: tried with a real file, since
// permissions alone do not tell (a read-only disk, a full one, the superuser).
std::string DataFolderProblem(const std::filesystem::path& folder);
// Whether the run opens the window; `displayPresent`: DISPLAY or WAYLAND_DISPLAY is set.
bool WantsWindow(const CommandLine& options, bool displayPresent);
std::string UsageText();
