// The scripted run loop: frames of 1/60 s of game time, paced to the chosen speed (game
// seconds per wall second) or unthrottled, headless or shown in a window. Knows the engine
// (and the window loop when given one); the caller flushes at quit.
#pragma once

#include "app/AppLifecycle.h"
#include "platform/engine/Engine.h"

#include <chrono>
#include <optional>

class WindowLoop;

class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessLoop(engine::Engine& engine, std::optional<double> speed);

    // One frame; waits first when running ahead of the chosen speed.
    void Frame();
    // Frames for `seconds` of frame time (rounded to whole frames), ending early at a quit.
    void Run(double seconds);
    // Each frame then goes through the window: its input, the engine frame, the drawing.
    void ShowIn(WindowLoop& window) { window_ = &window; }
    // The window it is shown in; null headless.
    WindowLoop* Window() const { return window_; }
    // The app's life without a window: what a script tells of the focus. Shown in a window, the
    // window's own is used.
    AppLifecycle& Lifecycle() { return lifecycle_; }
    // The game asked to quit, or its window was closed.
    bool QuitRequested() const;
    long long Frames() const { return frames_; }

private:
    engine::Engine& engine_;
    std::optional<std::chrono::duration<double>> wallPerFrame_;
    std::chrono::steady_clock::time_point start_;
    long long frames_ = 0;
    WindowLoop* window_ = nullptr; // not owned; null: headless
    AppLifecycle lifecycle_;
};
