// Sizes for a finger: how many pixels make one dp (density-independent pixel, a 160th of an inch)
// on a screen. The display's density is used when it reports a believable one; otherwise the
// screen's short side counts as 360 dp, the short side of a common phone.
#pragma once

#include <algorithm>
#include <cmath>

namespace render {

inline constexpr float kShortSideDp = 360.0f;
// The smallest side of anything a finger has to hit.
inline constexpr float kTouchTargetDp = 48.0f;
// Dots per inch at one pixel per dp.
inline constexpr float kDpPerInch = 160.0f;

class Density {
public:
    // What a display can believably report: from an old desktop monitor to the finest phone.
    static constexpr float kLowestDpi = 60.0f;
    static constexpr float kHighestDpi = 1000.0f;

    // Unknown.
    Density() = default;
    // A display's dots per inch; none, or one outside what a display can have, is unknown.
    static Density FromDpi(float dpi) {
        Density d;
        if (std::isfinite(dpi) && dpi >= kLowestDpi && dpi <= kHighestDpi) d.dpi_ = dpi;
        return d;
    }

    bool Known() const { return dpi_ > 0; }
    float Dpi() const { return dpi_; }

    // On a screen of widthPixels x heightPixels.
    float PixelsPerDp(int widthPixels, int heightPixels) const {
        if (Known()) return dpi_ / kDpPerInch;
        return static_cast<float>(std::max(1, std::min(widthPixels, heightPixels))) / kShortSideDp;
    }

private:
    float dpi_ = 0;
};

} // namespace render
