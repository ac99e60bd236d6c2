// A screen with a notch and rounded corners: insets given to the front end keep every widget of
// the game's screens inside what is left, where a finger reaches each button at its centre, and
// the world and a full-screen ad still cover the whole window. Skipped without a display.
#include "platform/engine/ButtonWidget.h"
#include "tests/app/GameWindowFixture.h"

namespace {

using render::UiLayout;

class SafeAreaTest : public GameWindowFixture {
protected:
    // Pixels of the 640 x 360 window: a notch on the left, a bar at the top, corners below.
    static constexpr render::Insets kInsets{48, 12, 20, 16};

    // Every widget shown inside the safe area; the number of buttons among them.
    int ExpectEverythingInside(const char* where) {
        SCOPED_TRACE(where);
        const UiLayout::Rect safe = frontEnd->SafeArea();
        int buttons = 0;
        for (const UiLayout::Item& item : frontEnd->Layout().Items()) {
            const UiLayout::Rect& r = item.rect;
            SCOPED_TRACE(item.widget->Object().Name());
            EXPECT_GE(r.x0, safe.x0 - 0.5f);
            EXPECT_GE(r.y0, safe.y0 - 0.5f);
            EXPECT_LE(r.x1, safe.x1 + 0.5f);
            EXPECT_LE(r.y1, safe.y1 + 0.5f);
            if (auto* button = dynamic_cast<engine::ButtonWidget*>(item.widget);
                button && button->interactable) {
                ++buttons;
                EXPECT_EQ(frontEnd->Screen().At(r.Centre()).button, button);
            }
        }
        return buttons;
    }
};

TEST_F(SafeAreaTest, TheMenuAndTheMissionKeepInsideTheInsetsAndTheirButtonsAnswerThere) {
    Run("wait 3\n");
    PutAwayCovers();
    const auto play = [&]() -> UiLayout::Rect {
        for (const UiLayout::Item& item : frontEnd->Layout().Items())
            if (auto* b = dynamic_cast<engine::ButtonWidget*>(item.widget))
                for (const auto& binding : b->onClick)
                    if (binding.handler == "PlayBtn") return item.rect;
        ADD_FAILURE() << "no Play button";
        return {};
    };
    const UiLayout::Rect before = play();
    const UiLayout::Rect whole = frontEnd->SafeArea();

    frontEnd->SetInsets(kInsets);
    Frame();
    const UiLayout::Rect safe = frontEnd->SafeArea();
    const float unit = frontEnd->Canvas().Scale(); // pixels per canvas unit
    const engine::Vector2 size = frontEnd->Canvas().Size();
    EXPECT_NEAR(safe.x0, kInsets.left / unit, 0.01f);
    EXPECT_NEAR(safe.x1, size.x - kInsets.right / unit, 0.01f);
    EXPECT_NEAR(safe.y0, kInsets.bottom / unit, 0.01f);
    EXPECT_NEAR(safe.y1, size.y - kInsets.top / unit, 0.01f);
    // The reference canvas fits in what is left, so no screen is squeezed below it.
    EXPECT_GE(safe.Width(), render::CanvasSpace::kReferenceWidth - 0.01f);
    EXPECT_GE(safe.Height(), render::CanvasSpace::kReferenceHeight - 0.01f);
    EXPECT_GT(size.y, whole.Height()) << "the canvas reaches under the insets";
    EXPECT_NE(play().Centre().x, before.Centre().x) << "laid out again in the safe area";
    EXPECT_GT(ExpectEverythingInside("the main menu"), 0);

    // A finger on the Play button where it now is.
    input->Tap(play().Centre());
    Run("wait 1.5\nexpect views.LevelSelection true\n");
    EXPECT_GT(ExpectEverythingInside("level selection"), 0);

    Run("level 1\npress LoadNextLevel\nwait 1.5\npress SelectBtn\nwait 3\nexpect scene GamePlay\n");
    PutAwayCovers();
    ExpectEverythingInside("the mission");
    Run("pause\nwait 0.1\nexpect views.Pause true\n");
    EXPECT_GT(ExpectEverythingInside("the pause view"), 0);

    // The pause view's interstitial, loaded and shown: it covers the whole window.
    Run("press ResumeBtn\nwait 1.5\nad secondary load-ok\nwait 0.1\npause\nwait 0.1\n");
    ASSERT_TRUE(frontEnd->Overlay().CoversScreen());
    ASSERT_FALSE(frontEnd->Overlay().Panels().empty());
    const UiLayout::Rect ad = frontEnd->Overlay().Panels().front().rect;
    EXPECT_NEAR(ad.x0, 0, 0.01f);
    EXPECT_NEAR(ad.y0, 0, 0.01f);
    EXPECT_NEAR(ad.x1, size.x, 0.01f);
    EXPECT_NEAR(ad.y1, size.y, 0.01f);
}

TEST_F(SafeAreaTest, InsetsThatLeaveNothingAreTakenAsNone) {
    const UiLayout::Rect none = frontEnd->SafeArea();
    for (const render::Insets bad : {render::Insets{400, 0, 400, 0}, render::Insets{0, 200, 0, 200},
                                     render::Insets{-50, -50, -50, -50}}) {
        frontEnd->SetInsets(bad);
        const UiLayout::Rect safe = frontEnd->SafeArea();
        EXPECT_EQ(safe.x0, none.x0);
        EXPECT_EQ(safe.x1, none.x1);
        EXPECT_EQ(safe.y0, none.y0);
        EXPECT_EQ(safe.y1, none.y1);
    }
}

} // namespace
