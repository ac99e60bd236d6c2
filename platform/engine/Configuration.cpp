/*
 * Loads text settings from a JSON file and answers lookups, giving the caller's default wherever a
 * value is absent or unusable. Load passes the file through ReadSmallFile and then Parse, and a
 * failure in either ends in a log line and an object that still works. Parse only stores text;
 * whether a value is a number is decided in Number, so a bad one is logged each time it is asked
 * for.
 */
#include "platform/engine/Configuration.h"

#include "platform/engine/DiskFileSystem.h"
#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <system_error>

namespace engine {

namespace {

std::string NumberText(double number) {
    // The shortest text that reads back as the same double has at most 24 characters, so 32 are
    // enough; to_chars adds no terminator, hence the length from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, number);
    return std::string(text, result.ptr);
}

// The file's bytes, or false with the reason: opened without waiting on a pipe, and never
// more than the cap read, so a special file cannot hold the start or fill the memory.
bool ReadSmallFile(const std::filesystem::path& file, std::string& bytes, std::string& error) {
    FileSystem::ReadResult read = DiskFileSystem().Read(file, Configuration::kMaxFileBytes);
    using Status = FileSystem::ReadResult::Status;
    switch (read.status) {
    case Status::Ok:
        bytes = std::move(read.bytes);
        return true;
    case Status::Missing:
    case Status::Failed:
        error = "cannot be opened";
        return false;
    case Status::NotRegular:
        error = "not a regular file";
        return false;
    case Status::TooLarge:
        error = "larger than " + std::to_string(Configuration::kMaxFileBytes) + " bytes";
        return false;
    }
    return false;
}

} // namespace

Configuration Configuration::Load(const std::filesystem::path& file) {
    Configuration config;
    std::error_code failure;
    if (!std::filesystem::exists(file, failure)) {
        LogWarning("configuration " + file.string() + " not found: using the built-in defaults");
        return config;
    }
    std::string text;
    std::string error;
    if (!ReadSmallFile(file, text, error) || !config.Parse(text, error))
        LogError("configuration " + file.string() + " ignored: " + error +
                 "; using the built-in defaults");
    return config;
}

bool Configuration::Parse(std::string_view json, std::string& error) {
    // The false turns exceptions off, so broken text comes back as a discarded value to test for.
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not an object of settings";
        return false;
    }
    // Reached only once the document is known to be an object, so a refused one changes nothing;
    // an accepted one adds to the settings and replaces equal keys.
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            LogWarning("configuration: '" + key +
                       "' is not a text value and is ignored (numbers are written as text too)");
            continue;
        }
        values_[key] = value.get<std::string>();
    }
    return true;
}

std::string Configuration::Text(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second : std::string(defaultValue);
}

double Configuration::Number(std::string_view key, double defaultValue, double min,
                             double max) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const std::string& text = it->second;
    double number = 0;
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, number);
    const std::string where = "configuration: '" + std::string(key) + "' ";
    const std::string fallback = ": using " + NumberText(defaultValue);
    // from_chars stops at the first character it cannot use, so "30s" leaves last short of end and
    // is refused. It does accept "inf" and "nan", which isfinite catches; NaN would pass the range
    // test below, as its comparisons are false.
    if (failure != std::errc() || last != end || !std::isfinite(number)) {
        LogWarning(where + "\"" + text + "\" is not a number" + fallback);
        return defaultValue;
    }
    if (number < min || number > max) {
        LogWarning(where + text + " is outside " + NumberText(min) + " to " + NumberText(max) +
                   fallback);
        return defaultValue;
    }
    return number;
}

} // namespace engine
