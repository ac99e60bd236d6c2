// One table for both directions, so reading and synthesizing keys cannot disagree.
#include "platform/render/KeyCodes.h"

#include <SDL.h>

#include <array>
#include <utility>

namespace render {

namespace {

// clang-format off
constexpr std::array<std::pair<Key, SDL_Scancode>, kKeyCount> kTable = {{
    {Key::W, SDL_SCANCODE_W},
    {Key::A, SDL_SCANCODE_A},
    {Key::S, SDL_SCANCODE_S},
    {Key::D, SDL_SCANCODE_D},
    {Key::Space, SDL_SCANCODE_SPACE},
    {Key::Escape, SDL_SCANCODE_ESCAPE},
    {Key::Digit0, SDL_SCANCODE_0},
    {Key::Digit1, SDL_SCANCODE_1},
    {Key::Digit2, SDL_SCANCODE_2},
    {Key::Digit3, SDL_SCANCODE_3},
    {Key::Digit4, SDL_SCANCODE_4},
    {Key::Digit5, SDL_SCANCODE_5},
    {Key::Digit6, SDL_SCANCODE_6},
    {Key::Digit7, SDL_SCANCODE_7},
    {Key::Digit8, SDL_SCANCODE_8},
    {Key::Digit9, SDL_SCANCODE_9},
    {Key::R, SDL_SCANCODE_R},
    {Key::Up, SDL_SCANCODE_UP},
    {Key::Down, SDL_SCANCODE_DOWN},
    {Key::Left, SDL_SCANCODE_LEFT},
    {Key::Right, SDL_SCANCODE_RIGHT},
    {Key::Back, SDL_SCANCODE_AC_BACK},
}};
// clang-format on

} // namespace

// A plain search through the table. A value with no row gives SDL_SCANCODE_UNKNOWN, so callers get
// a valid code either way.
int KeyCodes::ScancodeOf(Key key) {
    for (const auto& [k, code] : kTable)
        if (k == key) return code;
    return SDL_SCANCODE_UNKNOWN;
}

// Keys the game does not use give no value, and InputState skips their events. The table's length
// is kKeyCount, so that count must match its rows: a missing row would be filled with zeros, which
// pairs Key::W with SDL_SCANCODE_UNKNOWN, and unknown keys would read as W.
std::optional<Key> KeyCodes::KeyOf(int scancode) {
    for (const auto& [k, code] : kTable)
        if (code == scancode) return k;
    return std::nullopt;
}

} // namespace render
