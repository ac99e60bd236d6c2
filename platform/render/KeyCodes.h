// The keyboard positions (SDL scancodes) behind each Key, both ways. For the front end's own
// files only: it names SDL's codes as plain integers so the header stays free of SDL.
#pragma once

#include "platform/render/Key.h"

#include <optional>

namespace render {

struct KeyCodes {
    static int ScancodeOf(Key key);
    static std::optional<Key> KeyOf(int scancode);
};

} // namespace render
