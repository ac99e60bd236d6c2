// What the player did with keyboard, mouse and fingers in one frame, from the window's events:
// keys and buttons held, pressed and released, pointer and fingers, the ordered presses that
// make clicks and taps, focus loss (which lets go of all held) and what the system told of the
// app's life. Read by the front end and later mapped to the shooter kit; the game never reads
// it. The header is free of SDL.
#pragma once

#include "platform/render/AppEvent.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Key.h"
#include "platform/render/MouseButton.h"
#include "platform/render/PointerEvent.h"
#include "platform/render/Touch.h"

#include <bitset>
#include <vector>

union SDL_Event;

namespace render {

class InputState {
public:
    // Starts a frame: this frame's edges, motion and events are cleared, lifted fingers dropped.
    void BeginFrame();
    // Takes one event; `points` measures the window in points, the unit of mouse positions.
    void Handle(const SDL_Event& event, const CanvasSpace& points);

    bool IsHeld(Key key) const { return keysHeld_[Index(key)]; }
    bool WasPressed(Key key) const { return keysPressed_[Index(key)]; }
    bool WasReleased(Key key) const { return keysReleased_[Index(key)]; }
    bool IsHeld(MouseButton button) const { return buttonsHeld_[Index(button)]; }
    bool WasPressed(MouseButton button) const { return buttonsPressed_[Index(button)]; }
    bool WasReleased(MouseButton button) const { return buttonsReleased_[Index(button)]; }

    // Where the mouse pointer last was, in canvas units.
    engine::Vector2 PointerPosition() const { return pointer_; }
    // Mouse motion this frame in window points, x right and y up; relative while locked.
    engine::Vector2 PointerMotion() const { return motion_; }
    // Fingers down this frame, and those lifted in it (Ended).
    const std::vector<Touch>& Touches() const { return touches_; }
    const std::vector<PointerEvent>& PointerEvents() const { return pointerEvents_; }

    bool HasFocus() const { return focused_; }
    // The system lost what the window showed (uncovered, moved back on screen): draw it anew.
    bool Exposed() const { return exposed_; }
    bool FocusLost() const { return focusLost_; }
    bool CloseRequested() const { return closeRequested_; }
    // This frame's news of the app's life, in order.
    const std::vector<AppEvent>& AppEvents() const { return appEvents_; }

private:
    template <class E>
    static std::size_t Index(E e) {
        return static_cast<std::size_t>(e);
    }
    void LetGoOfEverything();
    Touch* FindTouch(std::int64_t finger);

    std::bitset<kKeyCount> keysHeld_, keysPressed_, keysReleased_;
    std::bitset<kMouseButtonCount> buttonsHeld_, buttonsPressed_, buttonsReleased_;
    engine::Vector2 pointer_;
    engine::Vector2 motion_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::vector<AppEvent> appEvents_;
    bool focused_ = true;
    bool focusLost_ = false;
    bool exposed_ = false;
    bool closeRequested_ = false;
};

} // namespace render
