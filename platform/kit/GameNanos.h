// Seconds from scene content (floats) as whole nanoseconds of game time. A float such as 0.1f is
// slightly above 0.1, so it is taken to the nearest microsecond first: five frames of 0.02 s
// then make exactly one 0.1 s fire interval. Depends on the engine's clock only.
#pragma once

#include "platform/engine/Clock.h"

#include <cmath>
#include <cstdint>

namespace kit {

inline std::int64_t ToGameNanos(float seconds) {
    return engine::Clock::ToNanos(std::round(static_cast<double>(seconds) * 1e6) * 1e-6);
}

} // namespace kit
