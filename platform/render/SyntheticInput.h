// Input made up by tools and tests, put into the window's own event queue so it takes the path
// a person's input takes: mouse presses and clicks and finger taps at canvas positions, keys,
// the loss of focus, what a phone tells of the app's life, minimising and closing the window.
// It reaches the game at the next RunFrame.
#pragma once

#include "platform/engine/Widget.h"
#include "platform/render/Key.h"
#include "platform/render/MouseButton.h"

#include <cstdint>

namespace render {

class Window;

class SyntheticInput {
public:
    explicit SyntheticInput(const Window& window) : window_(window) {}

    // Moves the pointer to `canvas`, reporting `motion` window points (x right, y up).
    void MouseMove(engine::Vector2 canvas, engine::Vector2 motion = {});
    void MouseDown(engine::Vector2 canvas, MouseButton button = MouseButton::Left);
    void MouseUp(engine::Vector2 canvas, MouseButton button = MouseButton::Left);
    void Click(engine::Vector2 canvas);
    // The mouse copy SDL makes of a touch (on systems that make one).
    void MouseDownFromTouch(engine::Vector2 canvas);
    void MouseUpFromTouch(engine::Vector2 canvas);

    void FingerDown(std::int64_t finger, engine::Vector2 canvas);
    void FingerMove(std::int64_t finger, engine::Vector2 canvas);
    void FingerUp(std::int64_t finger, engine::Vector2 canvas);
    void Tap(engine::Vector2 canvas, std::int64_t finger = 1);

    void KeyDown(Key key, bool repeat = false);
    void KeyUp(Key key);

    void FocusLost();
    void FocusGained();
    void Minimise();
    void Restore();
    // The window taken off the screen (another desktop, a hidden app) and put back.
    void Hide();
    void Show();
    // What the window showed is lost (another window moved off it): it must be drawn anew.
    void Expose();
    // As a phone tells them: both halves of going to the background, of coming back.
    void EnterBackground();
    void EnterForeground();
    void LowMemory();
    void Terminate();
    void Close();

private:
    void Button(engine::Vector2 canvas, MouseButton button, bool down, bool fromTouch);
    void Finger(std::uint32_t type, std::int64_t finger, engine::Vector2 canvas);
    void WindowEvent(std::uint8_t what);
    static void SystemEvent(std::uint32_t type);

    const Window& window_;
};

} // namespace render
