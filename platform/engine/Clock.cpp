/*
 * Turns a frame's wall time into scaled and unscaled deltas and adds them to running totals.
 */
#include "platform/engine/Clock.h"

namespace engine {

void Clock::Advance(double realSeconds) {
    unscaledDeltaNanos_ = ToNanos(realSeconds);
    // Scale 1 copies the integer, so both deltas match exactly without another rounding.
    deltaNanos_ = timeScale_ == 1.0f
                      ? unscaledDeltaNanos_
                      : ToNanos(static_cast<double>(unscaledDeltaNanos_) * 1e-9 * timeScale_);
    delta_ = static_cast<float>(deltaNanos_) * 1e-9f;
    unscaledDelta_ = static_cast<float>(unscaledDeltaNanos_) * 1e-9f;
    unscaledNanos_ += unscaledDeltaNanos_;
    gameNanos_ += deltaNanos_;
    ++frameCount_;
}

} // namespace engine
