// The analytics service's start-up builder: each setting returns the builder, and the last
// step starts the service for an application key. A value type; knows nothing of the game.
#pragma once

#include "platform/analytics/LogLevel.h"
#include "platform/analytics/StartOptions.h"

#include <string>

namespace analytics {

class StartupBuilder {
public:
    StartupBuilder& EnableCrashReporting(bool enabled) {
        options_.crashReporting = enabled;
        return *this;
    }
    StartupBuilder& EnableLogging(bool enabled) {
        options_.logging = enabled;
        return *this;
    }
    StartupBuilder& SetLogLevel(LogLevel level) {
        options_.logLevel = level;
        return *this;
    }
    // Starts the service, or starts it again with these settings if it runs already.
    void BuildAndStart(std::string applicationKey) const;

    const StartOptions& Options() const { return options_; }

private:
    StartOptions options_;
};

} // namespace analytics
