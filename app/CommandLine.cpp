#include "app/CommandLine.h"

#include <charconv>

namespace {

bool ParseSeed(const std::string& text, std::uint64_t& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

} // namespace

std::string UsageText() {
    return "usage: fps-missions [options]\n"
           "  --help            show this text\n"
           "  --data-dir DIR    keep preferences and the log in DIR\n"
           "  --seed N          seed of the game's random source (a whole number)\n"
           "  --headless        run without a window\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) return false;
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--data-dir") {
            if (!value(text) || text.empty()) return {{}, "--data-dir needs a folder"};
            options.dataDir = text;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!value(text)) return {{}, "--seed needs a whole number"};
            if (!ParseSeed(text, seed)) return {{}, "--seed: '" + text + "' is not a whole number"};
            options.seed = seed;
        } else {
            return {{}, "unknown option '" + arg + "'"};
        }
    }
    return {options, {}};
}
