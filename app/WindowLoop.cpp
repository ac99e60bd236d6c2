#include "app/WindowLoop.h"

#include "platform/kit/PlayerInput.h"

#include <algorithm>
#include <chrono>

bool WindowLoop::Frame(double seconds) {
    if (closed_ || !frontEnd_.Poll(engine_)) {
        closed_ = true;
        return false;
    }
    const render::UiLayout& layout = frontEnd_.Layout();
    controls_.Apply(frontEnd_.Input(), engine_, frontEnd_.Canvas().Size(),
                    [&layout](engine::Vector2 at) { return layout.HitButton(at) != nullptr; });
    const bool playing = engine_.FindFirst<kit::PlayerInput>() != nullptr;
    frontEnd_.SetExtraPanels(controls_.Panels(frontEnd_.Canvas().Size(), playing));
    engine_.Frame(seconds);
    frontEnd_.Draw(engine_);
    return true;
}

void WindowLoop::Run() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    double seconds = 1.0 / 60.0;
    while (!engine_.App().QuitRequested() && Frame(seconds)) {
        const Clock::time_point now = Clock::now();
        seconds = std::min(std::chrono::duration<double>(now - last).count(), kLongestFrameSeconds);
        last = now;
    }
}
