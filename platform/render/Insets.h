// How far in from each edge of the window the screen is cut away or covered (a notch, rounded
// corners, the system's bars), in the window's pixels. The game's widgets keep inside; the world
// and a full-screen ad are drawn under all of it.
#pragma once

namespace render {

struct Insets {
    int left = 0, top = 0, right = 0, bottom = 0;
};

} // namespace render
