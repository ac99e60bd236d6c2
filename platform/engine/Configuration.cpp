#include "platform/engine/Configuration.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

Configuration Configuration::Load(const std::filesystem::path& file) {
    Configuration config;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogWarning("configuration " + file.string() + " not found: using the built-in defaults");
        return config;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    if (!config.Parse(text.str(), error))
        LogError("configuration " + file.string() + " ignored: " + error);
    return config;
}

bool Configuration::Parse(std::string_view json, std::string& error) {
    nlohmann::json document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not an object of settings";
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            LogWarning("configuration: '" + key + "' is not a text value and is ignored");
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

} // namespace engine
