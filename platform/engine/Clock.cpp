#include "platform/engine/Clock.h"

#include <cmath>

namespace engine {

std::int64_t Clock::ToNanos(double seconds) {
    if (!(seconds > 0.0)) return 0;       // also catches NaN
    constexpr double kMaxSeconds = 9.0e9; // about 285 years: far from overflow
    return static_cast<std::int64_t>(std::llround(std::fmin(seconds, kMaxSeconds) * 1e9));
}

void Clock::Advance(double realSeconds) {
    unscaledDeltaNanos_ = ToNanos(realSeconds);
    deltaNanos_ = timeScale_ == 1.0f
                      ? unscaledDeltaNanos_
                      : ToNanos(static_cast<double>(unscaledDeltaNanos_) * 1e-9 * timeScale_);
    unscaledNanos_ += unscaledDeltaNanos_;
    gameNanos_ += deltaNanos_;
    ++frameCount_;
}

} // namespace engine
