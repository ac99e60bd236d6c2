// Fuzz target: any bytes as the configuration shipped beside the game, read from a file as the
// start reads it. It must never crash; a file it refuses leaves every default; one it takes
// gives back each text value as written and every number inside its range or the default.
#include "platform/engine/Configuration.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "configuration fuzz: %s\n", what);
    std::abort();
}

const std::filesystem::path& FilePath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("fps-configuration-fuzz-" + std::to_string(::getpid()) + ".json");
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(FilePath(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) Fail("cannot write the input file");
    }
    engine::Log quiet;
    engine::Log* previous = engine::Log::Current();
    engine::Log::SetCurrent(&quiet);
    const engine::Configuration config = engine::Configuration::Load(FilePath());
    std::filesystem::remove(FilePath());

    const nlohmann::json document = nlohmann::json::parse(bytes, nullptr, false);
    const bool taken = !document.is_discarded() && document.is_object() &&
                       size <= engine::Configuration::kMaxFileBytes;
    if (!taken) {
        if (config.Has("packageId") || config.Text("versionText", "default") != "default")
            Fail("a refused file left a value");
    } else {
        for (const auto& [key, value] : document.items()) {
            if (!value.is_string()) {
                if (config.Has(key)) Fail("a value that is not text was kept");
                continue;
            }
            if (config.Text(key, "") != value.get<std::string>())
                Fail("a text value came back changed");
            const double number = config.Number(key, 5, -100, 100);
            if (!std::isfinite(number) || number < -100 || number > 100)
                Fail("a number outside its range was given");
        }
    }
    engine::Log::SetCurrent(previous);
    return 0;
}
