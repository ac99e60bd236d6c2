// The options of the fps-missions program. Parsing never exits: it returns the options or a
// message for the user, and main decides (exit code 2 for bad use).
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
    bool dumpState = false;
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

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
// Whether the run opens the window; `displayPresent`: DISPLAY or WAYLAND_DISPLAY is set.
bool WantsWindow(const CommandLine& options, bool displayPresent);
std::string UsageText();
