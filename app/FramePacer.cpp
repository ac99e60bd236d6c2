#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::nanoseconds(1'000'000'000) / std::max(1, framesPerSecond)),
      last_(Clock::now()), due_(last_ + period_) {}

double FramePacer::Next() {
    std::this_thread::sleep_until(due_);
    const Clock::time_point now = Clock::now();
    // A frame that ran long starts the next period from now, not a burst to catch up.
    due_ = std::max(due_ + period_, now);
    const double seconds = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return seconds;
}
