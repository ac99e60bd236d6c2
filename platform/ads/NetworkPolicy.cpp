// Reads the simulated networks' behaviour from the game's configuration.
#include "platform/ads/NetworkPolicy.h"

#include "platform/engine/Log.h"

#include <charconv>
#include <cmath>

namespace adnet {

namespace {

// The configured number when it parses completely and lies within [min, max], else `value`.
double Setting(const engine::Configuration& config, const char* key, double value, double min,
               double max) {
    // An absent key is normal and keeps the default without a log line.
    if (!config.Has(key)) return value;
    const std::string text = config.Text(key, "");
    double parsed = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, parsed);
    // Parsing stops at the first character that does not fit, so "5s" leaves last short of end and
    // is refused. from_chars also accepts "nan" and "inf"; NaN would pass both range comparisons,
    // hence the finite check.
    if (error != std::errc() || last != end || !std::isfinite(parsed) || parsed < min ||
        parsed > max) {
        engine::LogWarning(std::string("ad networks: '") + key + "' = '" + text +
                           "' is not a number from " + std::to_string(min) + " to " +
                           std::to_string(max) + "; keeping " + std::to_string(value));
        return value;
    }
    return parsed;
}

} // namespace

// Only the flag changes; the times and the fill rate keep their defaults.
NetworkPolicy NetworkPolicy::Manual() {
    NetworkPolicy policy;
    policy.automatic = false;
    return policy;
}

NetworkPolicy NetworkPolicy::FromConfiguration(const engine::Configuration& config) {
    constexpr double kDay = 86400;
    NetworkPolicy policy;
    // Each field's initial value goes in as its own fallback, so the defaults are kept in one
    // place. A fillRate of 1.5 lies outside 0 to 1 and leaves 0.9.
    policy.loadSeconds = Setting(config, "adnet.loadSeconds", policy.loadSeconds, 0, kDay);
    policy.fillRate = Setting(config, "adnet.fillRate", policy.fillRate, 0, 1);
    policy.showSeconds = Setting(config, "adnet.showSeconds", policy.showSeconds, 0, kDay);
    policy.retrySeconds = Setting(config, "adnet.retrySeconds", policy.retrySeconds, 0, kDay);
    return policy;
}

} // namespace adnet
