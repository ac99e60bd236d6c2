// The frame's input as the window's events fill it: keys and buttons held, pressed and
// released, the pointer and fingers in canvas units, losing focus, which lets go of everything,
// and the app's life as a phone and a desktop window tell it. Skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using engine::Vector2;
using render::Key;
using render::MouseButton;
using render::Touch;

// Feeds synthetic events into a real window and checks what the front end's input state makes of
// them. A test sends events through `input`, runs a frame, and only then reads In(), because a
// frame is what turns waiting events into state. Two kinds of fact are told apart throughout:
// lasting ones, such as a held key or the pointer's position, stay until an event changes them,
// while presses, releases, motion and app events are gone after the next frame. That is why many
// tests run one more frame with no events at all.
class InputStateTest : public render_testing::FrontEndFixture {
protected:
    const render::InputState& In() const { return frontEnd->Input(); }
};

// Two canvas units are one pixel of the 640 x 360 window, so this allows for a position rounded to
// a whole pixel.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 2.0f);
    EXPECT_NEAR(actual.y, expected.y, 2.0f);
}

TEST_F(InputStateTest, EachKeyIsPressedThenHeldThenReleased) {
    const Key keys[] = {Key::W,      Key::A,      Key::S,      Key::D,      Key::Space, Key::Escape,
                        Key::Digit0, Key::Digit1, Key::Digit5, Key::Digit9, Key::R,     Key::Up,
                        Key::Down,   Key::Left,   Key::Right,  Key::Back};
    // The keys share one window, so each pass has to leave its key fully up before the next
    // begins.
    for (const Key key : keys) {
        SCOPED_TRACE(static_cast<int>(key));
        input->KeyDown(key);
        Frame();
        EXPECT_TRUE(In().WasPressed(key));
        EXPECT_TRUE(In().IsHeld(key));
        input->KeyDown(key, true); // the system's repeat while held
        Frame();
        EXPECT_FALSE(In().WasPressed(key)) << "a repeat is no new press";
        EXPECT_TRUE(In().IsHeld(key));
        input->KeyUp(key);
        Frame();
        EXPECT_TRUE(In().WasReleased(key));
        EXPECT_FALSE(In().IsHeld(key));
        Frame();
        EXPECT_FALSE(In().WasReleased(key));
    }
    // W went first; pressing the fifteen other keys since must not have brought it back.
    EXPECT_FALSE(In().IsHeld(Key::W));
}

TEST_F(InputStateTest, APressAndReleaseWithinOneFrameAreBothSeen) {
    // Down and up both arrive before the frame runs. Looking only at the state at the frame's end
    // would miss the tap, so press and release are recorded apart from held.
    input->KeyDown(Key::Space);
    input->KeyUp(Key::Space);
    input->MouseDown({100, 100});
    input->MouseUp({100, 100});
    Frame();
    EXPECT_TRUE(In().WasPressed(Key::Space));
    EXPECT_TRUE(In().WasReleased(Key::Space));
    EXPECT_FALSE(In().IsHeld(Key::Space));
    EXPECT_TRUE(In().WasPressed(MouseButton::Left));
    EXPECT_TRUE(In().WasReleased(MouseButton::Left));
    // The list keeps the order of arrival, so a click within one frame still reads as down, then
    // up.
    ASSERT_EQ(In().PointerEvents().size(), 2u);
    EXPECT_EQ(In().PointerEvents()[0].kind, render::PointerEvent::Kind::Down);
    EXPECT_EQ(In().PointerEvents()[1].kind, render::PointerEvent::Kind::Up);
}

TEST_F(InputStateTest, ThePointerIsInCanvasUnitsAndItsMotionAddsUpOverTheFrame) {
    // The position is the last one sent, while the motion is the sum of the second arguments: 5 +
    // 10 = 15 and 2 - 12 = -10. The positions themselves differ by (10, -10), so the sum can't
    // have been taken from them.
    input->MouseMove({320, 540}, {5, 2});
    input->MouseMove({330, 530}, {10, -12});
    Frame();
    ExpectNear(In().PointerPosition(), {330, 530});
    EXPECT_EQ(In().PointerMotion().x, 15.0f);
    EXPECT_EQ(In().PointerMotion().y, -10.0f);
    Frame();
    EXPECT_EQ(In().PointerMotion().x, 0.0f) << "motion is per frame";
    ExpectNear(In().PointerPosition(), {330, 530});
}

TEST_F(InputStateTest, AFingerBeginsMovesIsHeldAndEndsAtItsCanvasPosition) {
    input->FingerDown(7, {200, 100});
    Frame();
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].finger, 7);
    EXPECT_EQ(In().Touches()[0].phase, Touch::Phase::Began);
    ExpectNear(In().Touches()[0].position, {200, 100});

    // With no event for the finger, Began must turn into Held rather than repeat.
    Frame();
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].phase, Touch::Phase::Held);

    input->FingerMove(7, {1000, 650});
    Frame();
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].phase, Touch::Phase::Moved);
    ExpectNear(In().Touches()[0].position, {1000, 650});

    // A lifted finger stays listed for one frame as Ended, so its end can be seen, and is dropped
    // in the next.
    input->FingerUp(7, {1000, 650});
    Frame();
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].phase, Touch::Phase::Ended);
    Frame();
    EXPECT_TRUE(In().Touches().empty());
}

TEST_F(InputStateTest, LosingFocusLetsGoOfEverythingHeld) {
    input->KeyDown(Key::W);
    input->MouseDown({100, 100}, MouseButton::Right);
    input->FingerDown(1, {600, 300});
    Frame();

    input->FocusLost();
    ASSERT_TRUE(frontEnd->RunFrame(t.Engine()));
    EXPECT_TRUE(In().FocusLost());
    EXPECT_FALSE(In().HasFocus());
    EXPECT_FALSE(In().IsHeld(Key::W));
    EXPECT_TRUE(In().WasReleased(Key::W));
    EXPECT_FALSE(In().IsHeld(MouseButton::Right));
    // The finger is ended, not silently removed, just as W gets a release although no key-up was
    // sent.
    ASSERT_EQ(In().Touches().size(), 1u);
    EXPECT_EQ(In().Touches()[0].phase, Touch::Phase::Ended);

    Frame();
    EXPECT_FALSE(In().FocusLost()) << "for one frame";
    // The key-up reaches the window only after focus is back. W was released when focus went, so
    // this must not count as a second release.
    input->FocusGained();
    input->KeyUp(Key::W);
    Frame();
    EXPECT_TRUE(In().HasFocus());
    EXPECT_FALSE(In().WasReleased(Key::W)) << "already let go";
}

TEST_F(InputStateTest, ThePhonesAndTheWindowsNewsOfTheAppsLifeComeInOrder) {
    using render::AppEvent;
    using render::SyntheticInput;
    // The cases run in order in one window, and each one that hides the app is followed by the one
    // that shows it again.
    const struct {
        const char* name;
        std::function<void(SyntheticInput&)> send;
        std::vector<AppEvent> heard;
    } cases[] = {
        // Each move is told in two halves; one event stands for both.
        {"background", &SyntheticInput::EnterBackground, {AppEvent::Hidden}},
        {"foreground", &SyntheticInput::EnterForeground, {AppEvent::Shown}},
        {"minimised", &SyntheticInput::Minimise, {AppEvent::Hidden}},
        {"restored", &SyntheticInput::Restore, {AppEvent::Shown}},
        {"hidden", &SyntheticInput::Hide, {AppEvent::Hidden}},
        {"shown", &SyntheticInput::Show, {AppEvent::Shown}},
        {"focus",
         [](SyntheticInput& in) { in.FocusLost(), in.FocusGained(); },
         {AppEvent::FocusLost, AppEvent::FocusGained}},
        {"low memory", &SyntheticInput::LowMemory, {AppEvent::LowMemory}},
        {"the end", &SyntheticInput::Terminate, {AppEvent::Terminating}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.send(*input);
        Frame();
        // The whole list is compared, so a second event from the other half of a move would fail
        // here.
        EXPECT_EQ(In().AppEvents(), c.heard);
        Frame();
        EXPECT_TRUE(In().AppEvents().empty()) << "for one frame";
    }
}

TEST_F(InputStateTest, ClosingTheWindowEndsTheFrontEndsFrames) {
    Frame();
    input->Close();
    // RunFrame is called directly because Frame() asserts that it returns true.
    EXPECT_FALSE(frontEnd->RunFrame(t.Engine()));
    EXPECT_TRUE(In().CloseRequested());
    // No new event is sent: the request to close persists.
    EXPECT_FALSE(frontEnd->RunFrame(t.Engine()));
}

} // namespace
