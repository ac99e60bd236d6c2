// The keys the game reads: movement (W, A, S, D and the arrows), jump (space), reload (R),
// back (Escape, and a phone's back key) and the digit row (weapon slots). By position on the
// keyboard, so other layouts keep the same places. Free of SDL.
#pragma once

#include <cstddef>

namespace render {

enum class Key {
    W,
    A,
    S,
    D,
    Space,
    Escape,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    R,
    Up,
    Down,
    Left,
    Right,
    Back, // a phone's back key
};
inline constexpr std::size_t kKeyCount = 22;

} // namespace render
