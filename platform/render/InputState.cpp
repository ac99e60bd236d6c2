// SDL events into the frame's input. SDL makes mouse events out of touches (and may make touches
// out of the mouse); those copies are dropped, so one tap is one press.
#include "platform/render/InputState.h"

#include "platform/render/KeyCodes.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

namespace render {

namespace {

// A button outside these three gives no value, and Handle then drops the event before it moves the
// pointer.
std::optional<MouseButton> ButtonOf(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// SDL gives a finger's place as a fraction of the window, while FromSurface is fed window points
// as for the mouse, so the fraction is scaled first: x 0.25 on a window 800 points wide becomes
// 200.
engine::Vector2 FingerPosition(const SDL_TouchFingerEvent& finger, const CanvasSpace& points) {
    return points.FromSurface(finger.x * static_cast<float>(points.Width()),
                              finger.y * static_cast<float>(points.Height()));
}

} // namespace

// Must run before the frame's events go to Handle, since it wipes the edges they record. What is
// held, the pointer position, the focus and a close request outlive the frame.
void InputState::BeginFrame() {
    keysPressed_.reset();
    keysReleased_.reset();
    buttonsPressed_.reset();
    buttonsReleased_.reset();
    motion_ = {};
    pointerEvents_.clear();
    appEvents_.clear();
    focusLost_ = false;
    exposed_ = false;
    // Ended touches stay listed until here so that the frame in which a finger lifts can still
    // read them. They must go before the loop below, which would turn them back into held fingers.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
    for (Touch& t : touches_)
        t.phase = Touch::Phase::Held;
}

// The result points into touches_, so adding or erasing a touch can invalidate it. It may be a
// touch that already Ended in this frame, which callers have to check.
Touch* InputState::FindTouch(std::int64_t finger) {
    const auto it = std::find_if(touches_.begin(), touches_.end(),
                                 [&](const Touch& t) { return t.finger == finger; });
    return it == touches_.end() ? nullptr : &*it;
}

// Turns all that is held into releases, because the matching up events may never arrive once the
// focus is gone. Or-ing keeps releases already recorded this frame. No Up goes into
// pointerEvents_, so a press cut off here leaves a Down without its Up.
void InputState::LetGoOfEverything() {
    keysReleased_ |= keysHeld_;
    keysHeld_.reset();
    buttonsReleased_ |= buttonsHeld_;
    buttonsHeld_.reset();
    for (Touch& t : touches_)
        t.phase = Touch::Phase::Ended;
}

void InputState::Handle(const SDL_Event& event, const CanvasSpace& points) {
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat) break; // a held key's repeats are not new presses
        const std::optional<Key> key = KeyCodes::KeyOf(event.key.keysym.scancode);
        if (!key) break;
        const std::size_t i = Index(*key);
        if (event.type == SDL_KEYDOWN) {
            // A press and release within one frame leave both edge bits set and the held bit
            // clear, so a quick tap is not lost.
            if (!keysHeld_[i]) keysPressed_[i] = true;
            keysHeld_[i] = true;
        } else if (keysHeld_[i]) {
            // Reached only for a key still counted as held; a key-up that comes after
            // LetGoOfEverything finds the bit clear and adds no second release.
            keysHeld_[i] = false;
            keysReleased_[i] = true;
        }
        break;
    }
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID) break;
        pointer_ = points.FromSurface(static_cast<float>(event.motion.x),
                                      static_cast<float>(event.motion.y));
        // Several motions in a frame add up. SDL counts y downward and motion_ upward, hence the
        // minus: a yrel of -5 adds 5.
        motion_.x += static_cast<float>(event.motion.xrel);
        motion_.y -= static_cast<float>(event.motion.yrel);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (event.button.which == SDL_TOUCH_MOUSEID) break;
        const std::optional<MouseButton> button = ButtonOf(event.button.button);
        if (!button) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        const std::size_t i = Index(*button);
        // Set before the held check, so even a release that is dropped below updates the position,
        // and before the pointer event that carries it.
        pointer_ = points.FromSurface(static_cast<float>(event.button.x),
                                      static_cast<float>(event.button.y));
        if (down) {
            if (!buttonsHeld_[i]) buttonsPressed_[i] = true;
            buttonsHeld_[i] = true;
        } else {
            if (!buttonsHeld_[i]) break; // its press went with the focus
            buttonsHeld_[i] = false;
            buttonsReleased_[i] = true;
        }
        // The left button alone feeds the ordered press list; the others show only in the bitsets.
        if (*button == MouseButton::Left)
            pointerEvents_.push_back(
                {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, false, 0, pointer_});
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
        const std::int64_t finger = event.tfinger.fingerId;
        const engine::Vector2 at = FingerPosition(event.tfinger, points);
        Touch* touch = FindTouch(finger);
        if (event.type == SDL_FINGERDOWN) {
            // An id that returns in the frame its finger lifted finds the Ended entry and takes it
            // over, so an id has at most one entry in touches_. The earlier Up stays in
            // pointerEvents_.
            if (touch && touch->phase != Touch::Phase::Ended) break; // already down
            if (touch)
                *touch = {finger, at, Touch::Phase::Began};
            else
                touches_.push_back({finger, at, Touch::Phase::Began});
            pointerEvents_.push_back({PointerEvent::Kind::Down, true, finger, at});
        } else if (!touch || touch->phase == Touch::Phase::Ended) {
            break; // a finger whose press went with the focus
        } else if (event.type == SDL_FINGERMOTION) {
            touch->position = at;
            // A finger that landed this frame stays Began even if it also moved, so the landing is
            // not hidden from whoever reads the frame; only its position changes.
            if (touch->phase != Touch::Phase::Began) touch->phase = Touch::Phase::Moved;
        } else {
            touch->position = at;
            touch->phase = Touch::Phase::Ended;
            pointerEvents_.push_back({PointerEvent::Kind::Up, true, finger, at});
        }
        break;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Only the change from focused to unfocused lets go; a repeated loss still raises the
            // flag and the app event. focusLost_ stays up for the frame even if the focus returns
            // within it.
            if (focused_) LetGoOfEverything();
            focused_ = false;
            focusLost_ = true;
            appEvents_.push_back(AppEvent::FocusLost);
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
            focused_ = true;
            appEvents_.push_back(AppEvent::FocusGained);
        } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                   event.window.event == SDL_WINDOWEVENT_HIDDEN) {
            appEvents_.push_back(AppEvent::Hidden);
        } else if (event.window.event == SDL_WINDOWEVENT_RESTORED ||
                   event.window.event == SDL_WINDOWEVENT_SHOWN) {
            appEvents_.push_back(AppEvent::Shown);
            exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED) {
            exposed_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            closeRequested_ = true;
        }
        break;
    // A phone tells both halves of each move; the first is the one that counts.
    case SDL_APP_WILLENTERBACKGROUND:
        appEvents_.push_back(AppEvent::Hidden);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        appEvents_.push_back(AppEvent::Shown);
        exposed_ = true;
        break;
    case SDL_APP_LOWMEMORY:
        appEvents_.push_back(AppEvent::LowMemory);
        break;
    case SDL_APP_TERMINATING:
        appEvents_.push_back(AppEvent::Terminating);
        break;
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    default:
        break;
    }
}

} // namespace render
