// What the system tells the app of its life, one frame's worth in the order it came: a phone
// sends the app to the background and brings it back, warns of low memory and ends it; on the
// desktop, minimising and restoring the window stand for the first two, and the window's focus
// is told as well. Free of SDL.
#pragma once

namespace render {

enum class AppEvent {
    Hidden,    // into the background, or the window minimised: nothing of it is seen
    Shown,     // back in front, or the window restored
    FocusLost, // the window is seen but another has the keys
    FocusGained,
    LowMemory,
    Terminating, // the system ends the app: the last moment to save
};

} // namespace render
