#include "app/HeadlessLoop.h"

#include "app/WindowLoop.h"

#include <cmath>
#include <thread>

namespace {
// Above this the wait per frame is too short to be worth a sleep.
constexpr double kUnthrottledSpeed = 1000.0;
} // namespace

HeadlessLoop::HeadlessLoop(engine::Engine& engine, std::optional<double> speed)
    : engine_(engine), start_(std::chrono::steady_clock::now()) {
    if (speed && *speed < kUnthrottledSpeed)
        wallPerFrame_ = std::chrono::duration<double>(kFrameSeconds / *speed);
}

void HeadlessLoop::Frame() {
    // Paced against the start, so a slow frame is made up by the next ones.
    if (wallPerFrame_) {
        const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      *wallPerFrame_ * static_cast<double>(frames_));
        std::this_thread::sleep_until(due);
    }
    if (window_) {
        if (!window_->Frame(kFrameSeconds)) return;
    } else {
        engine_.Frame(kFrameSeconds);
    }
    ++frames_;
}

bool HeadlessLoop::QuitRequested() const {
    return engine_.App().QuitRequested() || (window_ && window_->Closed());
}

void HeadlessLoop::Run(double seconds) {
    const long long count = std::llround(seconds / kFrameSeconds);
    for (long long i = 0; i < count && !QuitRequested(); ++i)
        Frame();
}
