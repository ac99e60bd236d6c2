// The options of the fps-missions program. Parsing never exits: it returns the options or a
// message for the user, and main decides (exit code 2 for bad use).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = true; // the only front end until the window arrives
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> script; // none: the autoplay plays
    // Game time per wall time; none: unthrottled, as fast as the machine steps frames.
    std::optional<double> speed;
    bool dumpState = false;
};

struct ParsedCommandLine {
    std::optional<CommandLine> options; // empty when the command line is bad
    std::string error;
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
