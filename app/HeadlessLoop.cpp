#include "app/HeadlessLoop.h"

#include "app/ButtonPress.h"
#include "app/SessionRecord.h"
#include "app/WindowLoop.h"
#include "platform/render/CanvasSpace.h"
#include "platform/review/ReviewService.h"

#include <cmath>
#include <thread>

namespace {
// Above this the wait per frame is too short to be worth a sleep.
constexpr double kUnthrottledSpeed = 1000.0;
} // namespace

HeadlessLoop::HeadlessLoop(engine::Engine& engine, std::optional<double> speed)
    : engine_(engine), start_(std::chrono::steady_clock::now()), canvas_(kTapCanvas) {
    if (speed && *speed < kUnthrottledSpeed)
        wallPerFrame_ = std::chrono::duration<double>(kFrameSeconds / *speed);
}

HeadlessLoop::~HeadlessLoop() {
    if (presentsReviews_) review::ReviewService::SetCardPresenter({});
}

void HeadlessLoop::Frame(double seconds) {
    // Paced against the start, so a slow frame is made up by the next ones.
    if (wallPerFrame_) {
        const auto due = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      *wallPerFrame_ * static_cast<double>(frames_));
        std::this_thread::sleep_until(due);
    }
    if (window_) {
        if (!window_->Frame(seconds)) return;
    } else {
        if (screenPixels_) engine_.ResizeScreen(screenPixels_->first, screenPixels_->second);
        engine_.Frame(seconds);
        if (record_) record_->Frame(seconds);
        // As the window lays out what it draws, while seen: the overlay sees each frame (a
        // rewarded video's countdown runs from the frame it first shows).
        if (lifecycle_.Seen()) screen_.Build(engine_, canvas_);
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

render::HitTest& HeadlessLoop::Screen() {
    return window_ ? window_->FrontEnd().Screen() : screen_;
}

engine::Vector2 HeadlessLoop::Canvas() const {
    return window_ ? window_->FrontEnd().Canvas().Size() : canvas_;
}

void HeadlessLoop::ShowOnScreen(int width, int height) {
    if (window_) return;
    screenPixels_ = {width, height};
    canvas_ = render::CanvasSpace(width, height).Size();
    engine_.ResizeScreen(width, height);
    if (!presentsReviews_) {
        review::ReviewService::SetCardPresenter(
            [this](review::ReviewCard card) { screen_.Overlay().PresentReview(std::move(card)); });
        presentsReviews_ = true;
    }
}
