// The mouse buttons the game reads. Free of SDL.
#pragma once

#include <cstddef>

namespace render {

enum class MouseButton { Left, Right, Middle };
inline constexpr std::size_t kMouseButtonCount = 3;

} // namespace render
