// Paces the window's frames to a frame rate: each frame starts one period after the last, with
// a sleep for what is left of the period (vertical sync, when the driver gives it, already waits
// in the swap; the sleep is then short or none). Knows the clock only.
#pragma once

#include <chrono>

class FramePacer {
public:
    static constexpr int kDefaultFramesPerSecond = 60;

    explicit FramePacer(int framesPerSecond = kDefaultFramesPerSecond);

    // Waits for the next frame's start; returns the wall seconds since the last frame started.
    double Next();
    std::chrono::nanoseconds Period() const { return period_; }

private:
    using Clock = std::chrono::steady_clock;
    std::chrono::nanoseconds period_;
    Clock::time_point last_;
    Clock::time_point due_;
};
