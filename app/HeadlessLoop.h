// The scripted run loop: frames of 1/60 s of game time (or of a recorded length), paced to the
// chosen speed (game seconds per wall second) or unthrottled, headless or shown in a window.
// Headless it keeps a screen of its own, laid out after every frame as the window's is when
// drawn, and follows the app's life as the window would. Knows the engine (and the window loop
// when given one); the caller flushes at quit.
#pragma once

#include "app/AppLifecycle.h"
#include "platform/engine/Engine.h"
#include "platform/render/HitTest.h"

#include <chrono>
#include <optional>

class SessionRecord;
class WindowLoop;

class HeadlessLoop {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    HeadlessLoop(engine::Engine& engine, std::optional<double> speed);
    ~HeadlessLoop();
    HeadlessLoop(const HeadlessLoop&) = delete;
    HeadlessLoop& operator=(const HeadlessLoop&) = delete;

    // One frame; waits first when running ahead of the chosen speed.
    void Frame() { Frame(kFrameSeconds); }
    // One frame of `seconds` (a recorded frame of the window).
    void Frame(double seconds);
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
    // Headless frames are written here (a window writes its own).
    void RecordInto(SessionRecord* record) { record_ = record; }

    // What a tap reaches: the window's screen when shown in one, else the loop's own.
    render::HitTest& Screen();
    engine::Vector2 Canvas() const;
    // Headless, plays as if drawn on a screen of `width` x `height` pixels (a window's session
    // replayed): the game is told that size, taps reach a canvas over it, and the review card
    // is drawn on it. Nothing in a window, which has its own.
    void ShowOnScreen(int width, int height);

private:
    engine::Engine& engine_;
    std::optional<std::chrono::duration<double>> wallPerFrame_;
    std::chrono::steady_clock::time_point start_;
    long long frames_ = 0;
    WindowLoop* window_ = nullptr; // not owned; null: headless
    SessionRecord* record_ = nullptr;
    render::HitTest screen_;
    engine::Vector2 canvas_;
    std::optional<std::pair<int, int>> screenPixels_;
    AppLifecycle lifecycle_;
    bool presentsReviews_ = false;
};
