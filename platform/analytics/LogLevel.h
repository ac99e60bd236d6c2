// How much the analytics service says about itself in the debug log when its logging is on.
// The service's own scale, kept apart from the engine log's levels.
#pragma once

namespace analytics {

enum class LogLevel { Verbose, Info, Warning, Error };

} // namespace analytics
