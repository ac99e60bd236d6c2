// Frame time of the engine. Game time is kept in whole nanoseconds so that stepped frames add
// up exactly (fifty frames of 0.02 s are one second, not 0.9999999).
#pragma once

#include <cstdint>

namespace engine {

class Clock {
public:
    // Starts a frame that took `realSeconds` of wall time; game time advances by that times
    // the time scale.
    void Advance(double realSeconds);

    // Seconds of game time of the current frame (0 while the time scale is 0).
    float Delta() const { return delta_; }
    // Seconds of wall time of the current frame, whatever the time scale.
    float UnscaledDelta() const { return unscaledDelta_; }
    float TimeScale() const { return timeScale_; }
    // Negative scales are taken as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    std::int64_t GameNanos() const { return gameNanos_; }
    std::int64_t UnscaledNanos() const { return unscaledNanos_; }
    std::int64_t DeltaNanos() const { return deltaNanos_; }
    std::int64_t UnscaledDeltaNanos() const { return unscaledDeltaNanos_; }
    double GameSeconds() const { return static_cast<double>(gameNanos_) * 1e-9; }
    double UnscaledSeconds() const { return static_cast<double>(unscaledNanos_) * 1e-9; }
    std::uint64_t FrameCount() const { return frameCount_; }
    // Length of one fixed physics step in seconds of game time.
    float FixedDelta() const { return fixedDelta_; }
    void SetFixedDelta(float seconds) { fixedDelta_ = seconds; }

    // Rounded to the nearest nanosecond (halves up); nothing below 0, at most about 285 years.
    // Inline: every wait of every routine converts its seconds.
    static std::int64_t ToNanos(double seconds) {
        if (!(seconds > 0.0)) return 0; // also catches NaN
        constexpr double kMaxSeconds = 9.0e9;
        const double nanos = (seconds < kMaxSeconds ? seconds : kMaxSeconds) * 1e9;
        const auto whole = static_cast<std::int64_t>(nanos);
        return nanos - static_cast<double>(whole) >= 0.5 ? whole + 1 : whole;
    }

private:
    // Read by many components every frame: kept in seconds as well as in nanoseconds.
    float delta_ = 0.0f;
    float unscaledDelta_ = 0.0f;
    float timeScale_ = 1.0f;
    std::int64_t gameNanos_ = 0;
    std::int64_t unscaledNanos_ = 0;
    std::int64_t deltaNanos_ = 0;
    std::int64_t unscaledDeltaNanos_ = 0;
    std::uint64_t frameCount_ = 0;
    float fixedDelta_ = 0.02f;
};

} // namespace engine
