// What a display's reported density makes of a dp: a believable report is used as it is; none, or
// one no display has, leaves the short side at 360 dp.
#include "platform/render/Density.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using render::Density;

TEST(Density, ABelievableReportSetsTheDpAndAnyOtherLeavesTheShortSideAt360Dp) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    constexpr float kShortSide = 1080 / 360.0f; // pixels per dp on a 2400 x 1080 screen
    const struct {
        float dpi;
        bool known;
        float pixelsPerDp; // on a 2400 x 1080 screen
    } cases[] = {
        {160, true, 1.0f},         {420, true, 2.625f},        {60, true, 0.375f},
        {1000, true, 6.25f},       {0, false, kShortSide},     {-96, false, kShortSide},
        {59, false, kShortSide},   {1001, false, kShortSide},  {kNaN, false, kShortSide},
        {kInf, false, kShortSide}, {-kInf, false, kShortSide},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        const Density d = Density::FromDpi(c.dpi);
        EXPECT_EQ(d.Known(), c.known);
        EXPECT_FLOAT_EQ(d.PixelsPerDp(2400, 1080), c.pixelsPerDp);
    }
    // Unknown, a screen of no size still gives a usable dp.
    EXPECT_GT(Density().PixelsPerDp(0, 0), 0);
}

} // namespace
