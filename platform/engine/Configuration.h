// Build settings shipped with the game (package identifier, version text, web addresses, ad
// identifiers, service keys): one flat JSON object of text values, read at start. Code asks with
// a default of the right form, so a missing file or key still gives a working game. Nothing
// secret is built in; a key the game needs but has no value for is the build's business.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Configuration {
public:
    // Reads the file; a missing or bad file, or a bad value, is logged and leaves the defaults.
    static Configuration Load(const std::filesystem::path& file);
    // Parses a document; false with the reason in `error`, keeping what was there before.
    bool Parse(std::string_view json, std::string& error);

    std::string Text(std::string_view key, std::string_view defaultValue) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
