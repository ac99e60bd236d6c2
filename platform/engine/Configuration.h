// Build settings shipped with the game (package identifier, version text, web addresses, ad
// identifiers, service keys, network limits): one flat JSON object of text values, read at
// start. Code asks with a default of the right form, so a missing file or key still gives a
// working game. Nothing secret is built in; knows nothing of the game or of any service.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Configuration {
public:
    // A shipped configuration is a few hundred bytes; a bigger file is damage, not settings.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Reads the file; a missing, unreadable, oversized or bad file, or a bad value, is logged
    // and leaves the defaults.
    static Configuration Load(const std::filesystem::path& file);
    // Parses a document; false with the reason in `error`, keeping what was there before.
    bool Parse(std::string_view json, std::string& error);

    std::string Text(std::string_view key, std::string_view defaultValue) const;
    // A number written as text ("30"). A value that is not a plain decimal number, or lies
    // outside [min, max], is logged and gives `defaultValue`.
    double Number(std::string_view key, double defaultValue, double min, double max) const;
    bool Has(std::string_view key) const { return values_.find(key) != values_.end(); }
    void Set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
    // Every value by key, in key order.
    const std::map<std::string, std::string, std::less<>>& Values() const { return values_; }

private:
    std::map<std::string, std::string, std::less<>> values_;
};

} // namespace engine
