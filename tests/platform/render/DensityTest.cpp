// What a display's reported density makes of a dp: a believable report is used as it is; none, or
// one no display has, leaves the short side at 360 dp. The front end takes the display's when it
// opens and says which it took, or takes the one it is given. The window is skipped without a
// display.
#include "platform/render/Density.h"
#include "platform/render/FrontEnd.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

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

TEST(Density, TheFrontEndSaysWhichDensityItTookOrTakesTheOneItIsGiven) {
    render::FrontEnd::Settings settings;
    settings.window.title = "density test";
    settings.window.width = 320;
    settings.window.height = 180;
    settings.window.vsync = false;
    settings.audio = false;
    std::string reason;
    {
        testing_support::LogCapture log;
        const std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(settings, reason);
        if (!frontEnd) GTEST_SKIP() << "no window can be opened here: " << reason;
        const Density taken = frontEnd->ScreenDensity();
        if (taken.Known()) {
            const std::string line =
                "display: " + std::to_string(std::lround(taken.Dpi())) + " dpi";
            EXPECT_EQ(log.Count(engine::LogLevel::Info, line), 1u);
        } else {
            EXPECT_EQ(
                log.Count(engine::LogLevel::Info, "display: ", "the short side counts as 360 dp"),
                1u);
        }
    }
    testing_support::LogCapture log;
    settings.density = Density::FromDpi(320);
    const std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(settings, reason);
    ASSERT_NE(frontEnd, nullptr) << reason;
    EXPECT_EQ(frontEnd->ScreenDensity().Dpi(), 320);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "display: "), 0u) << "the display is not asked";
    // 320 dpi is 2 pixels a dp; the canvas has Scale() pixels a unit.
    EXPECT_NEAR(frontEnd->DpUnits(), 2.0f / frontEnd->Canvas().Scale(), 1e-5);
}

} // namespace
