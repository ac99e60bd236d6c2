#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::nanoseconds(1'000'000'000) / std::max(1, framesPerSecond)),
      last_(Clock::now()), due_(last_ + period_) {}

double FramePacer::Next() {
    std::this_thread::sleep_until(due_);
    const Clock::time_point now = Clock::now();
    // A short oversleep is taken back from the next period, so the rate holds on average; a frame
    // that ran a whole period long starts the pace again from now rather than a burst to catch up.
    due_ += period_;
    if (due_ < now) due_ = now + period_;
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}
