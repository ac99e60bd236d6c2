// Events pushed through SDL's queue, measured like the window's own: mouse positions in window
// points, finger positions as fractions of the window.
#include "platform/render/SyntheticInput.h"

#include "platform/render/CanvasSpace.h"
#include "platform/render/KeyCodes.h"
#include "platform/render/Window.h"

#include <SDL.h>

#include <cmath>

namespace render {

namespace {

// The switch has no default; a value outside the three enumerators falls through to the last
// return and counts as the left button.
Uint8 SdlButton(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return SDL_BUTTON_LEFT;
    case MouseButton::Right:
        return SDL_BUTTON_RIGHT;
    case MouseButton::Middle:
        return SDL_BUTTON_MIDDLE;
    }
    return SDL_BUTTON_LEFT;
}

// Canvas units to window points, the measure SDL's mouse events use. Button, Finger and MouseMove
// all convert here, so a press, a tap and a move at one canvas position land on the same spot.
engine::Vector2 Points(const Window& window, engine::Vector2 canvas) {
    return window.PointCanvas().ToSurface(canvas);
}

// SDL copies the event into its queue, so callers may hand over a local. Event filters and
// watchers run inside this call; code that polls sees the event later, in the order pushed.
void Push(SDL_Event& event) {
    SDL_PushEvent(&event);
}

} // namespace

// Only the position goes through the canvas conversion: `motion` is in window points already. The
// two are independent, so a motion may be reported while the pointer stays where it is.
void SyntheticInput::MouseMove(engine::Vector2 canvas, engine::Vector2 motion) {
    const engine::Vector2 p = Points(window_, canvas);
    SDL_Event e{};
    e.motion.type = SDL_MOUSEMOTION;
    e.motion.windowID = window_.Id();
    // Rounded to the nearest point, as a plain cast would cut 10.6 down to 10.
    e.motion.x = static_cast<Sint32>(std::lround(p.x));
    e.motion.y = static_cast<Sint32>(std::lround(p.y));
    e.motion.xrel = static_cast<Sint32>(std::lround(motion.x));
    // SDL counts y downward and `motion` upward, hence the sign: a motion of (3, 5) becomes xrel
    // 3, yrel -5.
    e.motion.yrel = static_cast<Sint32>(std::lround(-motion.y));
    Push(e);
}

void SyntheticInput::Button(engine::Vector2 canvas, MouseButton button, bool down, bool fromTouch) {
    const engine::Vector2 p = Points(window_, canvas);
    SDL_Event e{};
    e.button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_.Id();
    // SDL_TOUCH_MOUSEID is how SDL marks a mouse event it made from a touch; a reader can tell the
    // copy from a real mouse by this field alone.
    e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
    e.button.button = SdlButton(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(std::lround(p.x));
    e.button.y = static_cast<Sint32>(std::lround(p.y));
    Push(e);
}

void SyntheticInput::MouseDown(engine::Vector2 canvas, MouseButton button) {
    Button(canvas, button, true, false);
}

void SyntheticInput::MouseUp(engine::Vector2 canvas, MouseButton button) {
    Button(canvas, button, false, false);
}

// Both halves are queued at once, so one drain of the queue finds the press and the release
// together.
void SyntheticInput::Click(engine::Vector2 canvas) {
    MouseDown(canvas);
    MouseUp(canvas);
}

void SyntheticInput::MouseDownFromTouch(engine::Vector2 canvas) {
    Button(canvas, MouseButton::Left, true, true);
}

void SyntheticInput::MouseUpFromTouch(engine::Vector2 canvas) {
    Button(canvas, MouseButton::Left, false, true);
}

// `type` is one of SDL's three finger events. The same `finger` must be used from down to up,
// since the touch device id is the same for all fingers and can't tell two of them apart.
void SyntheticInput::Finger(std::uint32_t type, std::int64_t finger, engine::Vector2 canvas) {
    const engine::Vector2 p = Points(window_, canvas);
    SDL_Event e{};
    e.tfinger.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    // SDL gives finger positions as fractions of the window: at point 200 of a window 800 points
    // wide, x is 0.25. The float cast keeps the division from depending on the size's own type.
    e.tfinger.x = p.x / static_cast<float>(window_.PointWidth());
    e.tfinger.y = p.y / static_cast<float>(window_.PointHeight());
    // A lifted finger presses with nothing; one that is down or moving reports full pressure.
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    e.tfinger.windowID = window_.Id();
    Push(e);
}

void SyntheticInput::FingerDown(std::int64_t finger, engine::Vector2 canvas) {
    Finger(SDL_FINGERDOWN, finger, canvas);
}

void SyntheticInput::FingerMove(std::int64_t finger, engine::Vector2 canvas) {
    Finger(SDL_FINGERMOTION, finger, canvas);
}

void SyntheticInput::FingerUp(std::int64_t finger, engine::Vector2 canvas) {
    Finger(SDL_FINGERUP, finger, canvas);
}

void SyntheticInput::Tap(engine::Vector2 canvas, std::int64_t finger) {
    FingerDown(finger, canvas);
    FingerUp(finger, canvas);
}

// A held key is a first call with `repeat` false, then more with it true, and one KeyUp at the
// end.
void SyntheticInput::KeyDown(Key key, bool repeat) {
    SDL_Event e{};
    e.key.type = SDL_KEYDOWN;
    e.key.windowID = window_.Id();
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(KeyCodes::ScancodeOf(key));
    // The key symbol is looked up from the scancode in the current keyboard layout, so the two
    // fields agree as they do for a real key.
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    Push(e);
}

void SyntheticInput::KeyUp(Key key) {
    SDL_Event e{};
    e.key.type = SDL_KEYUP;
    e.key.windowID = window_.Id();
    e.key.state = SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(KeyCodes::ScancodeOf(key));
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    Push(e);
}

// `what` is an SDL_WINDOWEVENT_ code and goes into the event's second field; the type is the same
// for all of them. Only the message is queued: the real window is not minimised, hidden or closed
// by it.
void SyntheticInput::WindowEvent(std::uint8_t what) {
    SDL_Event e{};
    e.window.type = SDL_WINDOWEVENT;
    e.window.windowID = window_.Id();
    e.window.event = what;
    Push(e);
}

void SyntheticInput::FocusLost() {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
}

void SyntheticInput::FocusGained() {
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
}

void SyntheticInput::Minimise() {
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
}

void SyntheticInput::Restore() {
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
}

void SyntheticInput::Hide() {
    WindowEvent(SDL_WINDOWEVENT_HIDDEN);
}

void SyntheticInput::Show() {
    WindowEvent(SDL_WINDOWEVENT_SHOWN);
}

void SyntheticInput::Expose() {
    WindowEvent(SDL_WINDOWEVENT_EXPOSED);
}

// These events concern the whole app, so they carry no window id and the method needs no instance.
void SyntheticInput::SystemEvent(std::uint32_t type) {
    SDL_Event e{};
    e.type = type;
    Push(e);
}

// The order matters: "will" comes before "did", as SDL documents for a real change, and
// EnterForeground keeps the same order.
void SyntheticInput::EnterBackground() {
    SystemEvent(SDL_APP_WILLENTERBACKGROUND);
    SystemEvent(SDL_APP_DIDENTERBACKGROUND);
}

void SyntheticInput::EnterForeground() {
    SystemEvent(SDL_APP_WILLENTERFOREGROUND);
    SystemEvent(SDL_APP_DIDENTERFOREGROUND);
}

void SyntheticInput::LowMemory() {
    SystemEvent(SDL_APP_LOWMEMORY);
}

void SyntheticInput::Terminate() {
    SystemEvent(SDL_APP_TERMINATING);
}

// This asks the window to close through its own event; no SDL_QUIT is queued with it.
void SyntheticInput::Close() {
    WindowEvent(SDL_WINDOWEVENT_CLOSE);
}

} // namespace render
