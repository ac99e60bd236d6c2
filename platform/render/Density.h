// Sizes for a finger: how many pixels make one dp (density-independent pixel) on a screen. The
// first form knows no density: it takes the screen's short side as 360 dp, the short side of a
// common phone.
#pragma once

#include <algorithm>

namespace render {

inline constexpr float kShortSideDp = 360.0f;
// The smallest side of anything a finger has to hit.
inline constexpr float kTouchTargetDp = 48.0f;

inline float PixelsPerDp(int widthPixels, int heightPixels) {
    return static_cast<float>(std::max(1, std::min(widthPixels, heightPixels))) / kShortSideDp;
}

} // namespace render
