// The window's size reaches the engine: the first frame reports it, a turned window reports the
// new size with its orientation, and the components that place themselves by the screen hear
// each new size once. A real window; skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ScreenOrientation;

class ResizeCounter : public engine::ComponentOf<ResizeCounter> {
public:
    int heard = 0;
    void OnScreenResized() override { ++heard; }
};

class ScreenResizeReportTest : public render_testing::FrontEndFixture {
protected:
    // Frames until the window's new size has come through, within a second or so.
    void FramesUntil(ScreenOrientation orientation) {
        for (int i = 0; i < 60 && t->App().Orientation() != orientation; ++i)
            Frame();
    }
};

TEST_F(ScreenResizeReportTest, TheWindowsSizeAndItsTurnReachTheEngineAndItsComponents) {
    auto& counter = t->CreateObject("Banner").Add<ResizeCounter>();
    EXPECT_EQ(t->App().ScreenWidth(), frontEnd->GetWindow().PixelWidth())
        << "since the first frame";
    EXPECT_EQ(t->App().ScreenHeight(), frontEnd->GetWindow().PixelHeight());
    EXPECT_EQ(t->App().Orientation(), ScreenOrientation::LandscapeLeft);
    Frame();
    Frame();
    EXPECT_EQ(counter.heard, 0) << "the same size is no news";

    frontEnd->GetWindow().SetSize(kHeight, kWidth);
    FramesUntil(ScreenOrientation::Portrait);
    ASSERT_EQ(t->App().Orientation(), ScreenOrientation::Portrait)
        << "the window never took the new size";
    EXPECT_EQ(t->App().ScreenWidth(), frontEnd->GetWindow().PixelWidth());
    EXPECT_LT(t->App().ScreenWidth(), t->App().ScreenHeight());
    Frame();
    EXPECT_EQ(counter.heard, 1);

    frontEnd->GetWindow().SetSize(kWidth, kHeight);
    FramesUntil(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(t->App().Orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(counter.heard, 2);
}

} // namespace
