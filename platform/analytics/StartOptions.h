// What the analytics service starts with, as the start-up builder collects it. The
// application key travels beside it, never inside anything that could be printed.
#pragma once

#include "platform/analytics/LogLevel.h"

namespace analytics {

struct StartOptions {
    bool crashReporting = false;
    bool logging = false;
    LogLevel logLevel = LogLevel::Warning;
};

} // namespace analytics
