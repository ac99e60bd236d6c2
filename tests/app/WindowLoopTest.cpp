// The windowed loop as a person plays: keys, the locked mouse and fingers reach the kit's player
// input, the pointer is held while a mission runs and let go for every dialog, pause or ad,
// losing the window pauses a running mission (and only pauses), and closing the window ends a
// script. Real windows through synthesized events; skipped without a display.
#include "app/WindowLoop.h"
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "platform/ads/LoadOptions.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/NetworkPolicy.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/render/Density.h"
#include "screens/View.h"
#include "tests/platform/render/FrontEndFixture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using engine::Vector2;
using kit::PlayerInput;
using render::Key;

// What the kit's readers see of the input during the engine frame.
class InputProbe : public engine::ComponentOf<InputProbe> {
public:
    // Each value is overwritten every frame, so a press that the input reports for one frame reads
    // as false again in the next. That lets the tests tell a single press from a held one.
    bool jump = false, reload = false, pause = false, fire = false;
    // Zero can't stand for no choice, since the 0 key selects slot 0.
    int slot = PlayerInput::kNoSlot;
    float forward = 0, right = 0;
    PlayerInput::Look look;

    // Runs inside the engine's frame, so a test reads these fields only after Frame(). The input
    // is dereferenced unchecked: PlayerInput has to be on the same object before the first frame.
    void OnFrame() override {
        PlayerInput& in = *Object().Get<PlayerInput>();
        jump = in.Pressed(PlayerInput::Button::Jump);
        reload = in.Pressed(PlayerInput::Button::Reload);
        pause = in.Pressed(PlayerInput::Button::Pause);
        slot = in.SlotPressed();
        fire = in.fireHeld;
        forward = in.moveForward;
        right = in.moveRight;
        // Taking the look uses it up. Without new motion the next frame reads zero, so a test has
        // to check a movement right after the frame that delivered it.
        look = in.TakeLook();
    }
};

// Any screen of the game: a result, a revive offer, a pause view, a menu.
class SomeDialog : public engine::ComponentOf<SomeDialog, View> {};

// Puts a bare PlayerInput and a probe in the scene and drives the engine through the real
// WindowLoop. There is no kit::Player at first, so no mission holds the pointer until a test adds
// one or sets the lock by hand.
class WindowLoopTest : public render_testing::FrontEndFixture {
protected:
    // A skip in the base SetUp returns from that function alone, so this one must check for it and
    // stop before it uses the window.
    void SetUp() override {
        FrontEndFixture::SetUp();
        if (IsSkipped()) return;
        engine::SceneObject& player = t->CreateObject("Player");
        player.Add<PlayerInput>();
        probe = &player.Add<InputProbe>();
        loop.emplace(t.Engine(), *frontEnd);
        Frame();
    }
    // One frame of 20 ms. A failed assertion here leaves only this helper, not the test that
    // called it.
    void Frame() { ASSERT_TRUE(loop->Frame(0.02)); }
    // What the game asks for. The window's own state is PointerLockShown(), which the tests read
    // one frame later.
    engine::PointerLock Lock() { return t->App().GetPointerLock(); }

    // Optional because it can be built only once the base SetUp has made the engine and the front
    // end.
    std::optional<WindowLoop> loop;
    // Owned by the Player object, which has to outlive every use of this pointer.
    InputProbe* probe = nullptr;
};

TEST_F(WindowLoopTest, KeysMoveAndPressOncePerKeyDown) {
    input->KeyDown(Key::W);
    input->KeyDown(Key::Left);
    Frame();
    EXPECT_EQ(probe->forward, 1);
    EXPECT_EQ(probe->right, -1);
    input->KeyDown(Key::Down); // against W: no move forward
    // Swapping Left for D moves the side axis from -1 to 1, so letters and arrows feed the same
    // axes. W and Down stay held and cancel out for the rest of the test.
    input->KeyUp(Key::Left);
    input->KeyDown(Key::D);
    Frame();
    EXPECT_EQ(probe->forward, 0);
    EXPECT_EQ(probe->right, 1);

    const struct {
        Key key;
        // Null for the digit keys, which set a slot and no flag.
        bool InputProbe::*flag;
        int slot;
    } cases[] = {
        {Key::Space, &InputProbe::jump, PlayerInput::kNoSlot},
        {Key::R, &InputProbe::reload, PlayerInput::kNoSlot},
        {Key::Digit3, nullptr, 3},
        {Key::Digit0, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        input->KeyDown(c.key);
        Frame();
        // Reading through a null member pointer is undefined, so the digit cases skip the flag and
        // rely on the slot check.
        if (c.flag) {
            EXPECT_TRUE(probe->*c.flag);
        }
        EXPECT_EQ(probe->slot, c.slot);
        Frame(); // still held: no second press
        if (c.flag) {
            EXPECT_FALSE(probe->*c.flag);
        }
        EXPECT_EQ(probe->slot, PlayerInput::kNoSlot);
        // Released and stepped once, so the next case doesn't start with this key still down.
        input->KeyUp(c.key);
        Frame();
    }
}

TEST_F(WindowLoopTest, TheMouseLooksAndFiresOnlyWhileThePointerIsLocked) {
    // The first pair is the position, the second the movement. Only the movement matters for
    // looking, which is why the position can stay the same.
    input->MouseMove({640, 360}, {6, -4});
    input->MouseDown({640, 360});
    Frame();
    EXPECT_EQ(probe->look.right, 0);
    EXPECT_FALSE(probe->fire) << "an unlocked pointer is for the menus";
    // Released before the lock is taken, so the press further down is a new one and not this one
    // carried over.
    input->MouseUp({640, 360});
    Frame();

    // Set directly, as no kit::Player is here to ask for it. The frame that follows must come
    // before the mouse moves, or the window would not yet hold the lock.
    t->App().SetPointerLock(engine::PointerLock::Locked);
    Frame(); // the window takes the lock
    input->MouseMove({640, 360}, {6, -4});
    input->MouseDown({640, 360});
    Frame();
    EXPECT_NEAR(probe->look.right, 6, 1);
    EXPECT_NEAR(probe->look.up, -4, 1);
    EXPECT_TRUE(probe->fire);
    input->MouseUp({640, 360});
    Frame();
    EXPECT_FALSE(probe->fire);
    EXPECT_EQ(probe->look.right, 0) << "look is taken once";
}

TEST_F(WindowLoopTest, FingersSteerWithTheStickLookOnTheRightFireAndJumpWithTheButtons) {
    // Computed by the same function as the controls themselves, so the touches below follow the
    // buttons if their layout changes.
    const PlayerControls::Placement at = PlayerControls::Place(PlayerControls::AreaOf(*frontEnd));
    const float reach = at.stickReach;
    // The point where the finger lands becomes the stick's centre; later moves are measured from
    // there.
    input->FingerDown(1, {300, 300});
    Frame();
    // The offset is half a reach right and two reaches up, about 2.06 reaches long. Cut to length
    // 1 it keeps its direction: forward about 0.97, right about 0.24, whose squares add up to 1.
    input->FingerMove(1, {300 + reach / 2, 300 + reach * 2}); // beyond reach: cut to length 1
    Frame();
    EXPECT_NEAR(probe->forward * probe->forward + probe->right * probe->right, 1, 1e-3);
    EXPECT_GT(probe->forward, 0.9f);
    // Half a reach straight down is within the limit, so it passes through uncut as -0.5. Up on
    // the screen is forward.
    input->FingerMove(1, {300, 300 - reach / 2});
    Frame();
    EXPECT_NEAR(probe->forward, -0.5f, 0.02f);
    EXPECT_NEAR(probe->right, 0, 0.02f);

    // A second finger on the right turns the view while the first still holds the stick. Its move
    // by 30 and -20 arrives as the look, with no shot.
    input->FingerDown(2, {900, 500});
    Frame();
    input->FingerMove(2, {930, 480});
    Frame();
    EXPECT_NEAR(probe->look.right, 30, 2);
    EXPECT_NEAR(probe->look.up, -20, 2);
    EXPECT_FALSE(probe->fire);

    // Fingers 1 and 2 are still down: each finger keeps the role it got where it landed, so firing
    // and jumping join the steering.
    input->FingerDown(3, at.fire.Centre());
    Frame();
    EXPECT_TRUE(probe->fire);
    EXPECT_FALSE(probe->jump);
    input->FingerDown(4, at.jump.Centre());
    Frame();
    EXPECT_TRUE(probe->jump) << "the jump button";
    EXPECT_TRUE(probe->fire) << "still firing";
    input->FingerUp(4, at.jump.Centre());
    input->FingerUp(3, at.fire.Centre());
    input->FingerUp(1, {300, 300});
    Frame();
    EXPECT_FALSE(probe->fire);
    EXPECT_EQ(probe->forward, 0);
}

TEST_F(WindowLoopTest, TouchControlsKeepInsideTheSafeAreaAtAFingersSizeAndAnswerWhereDrawn) {
    const struct {
        const char* name;
        render::Insets insets; // pixels of the 640 x 360 window
        float dpi;             // 0: the display says nothing
    } cases[] = {
        {"no insets, no density", {}, 0},
        {"a notch on the left, a fine screen", {48, 12, 20, 16}, 100},
        {"a notch on the right, a coarse screen", {20, 0, 60, 24}, 320},
    };
    // A fresh number for every touch, so no touch can be mistaken for a finger that was down
    // before.
    std::int64_t finger = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Insets and density are set before the finger lands, so the frame after it lays out the
        // controls for this case.
        frontEnd->SetInsets(c.insets);
        frontEnd->SetDensity(render::Density::FromDpi(c.dpi));
        // A finger under the notch, in the corner: the stick comes up inside the safe area.
        const Vector2 corner{1, 1};
        input->FingerDown(++finger, corner);
        Frame();
        const render::UiLayout::Rect safe = frontEnd->SafeArea();
        const float pixelsPerUnit = frontEnd->Canvas().Scale();
        const float pixelsPerDp = frontEnd->ScreenDensity().PixelsPerDp(kWidth, kHeight);
        // Without a dpi from the display there is no exact figure to expect, so only the size and
        // place checks below apply. At the standard 160 dp to the inch, 320 dpi gives 2 pixels per
        // dp.
        if (c.dpi > 0) {
            EXPECT_NEAR(pixelsPerDp, c.dpi / render::kDpPerInch, 1e-4);
        }
        std::map<std::string, render::UiLayout::Rect> drawn;
        // The corner finger must still be down here, since the stick and its knob are among the
        // panels counted below.
        for (const auto& panel : frontEnd->ExtraPanels()) {
            const render::UiLayout::Rect& r = panel.rect;
            SCOPED_TRACE(panel.text.empty() ? "the stick" : panel.text);
            // The small slack in these four checks absorbs float rounding at the edges.
            EXPECT_GE(r.x0, safe.x0 - 0.01f);
            EXPECT_GE(r.y0, safe.y0 - 0.01f);
            EXPECT_LE(r.x1, safe.x1 + 0.01f);
            EXPECT_LE(r.y1, safe.y1 + 0.01f);
            if (panel.text.empty()) continue; // the stick's ring and knob
            // The shorter side counts. Rectangles are in canvas units and the minimum is in dp, so
            // both are turned into pixels before they are compared.
            EXPECT_GE(std::min(r.Width(), r.Height()) * pixelsPerUnit + 0.01f,
                      render::kTouchTargetDp * pixelsPerDp)
                << "at least 48 dp";
            drawn[panel.text] = r;
        }
        ASSERT_EQ(frontEnd->ExtraPanels().size(), 4u) << "the stick, its knob, fire and jump";
        // Must hold before the lookup below: indexing a map with a missing name would insert an
        // empty rectangle instead of failing.
        ASSERT_EQ(drawn.size(), 2u) << "the fire and jump buttons";
        EXPECT_NEAR(drawn["Fire"].Width() * pixelsPerUnit,
                    PlayerControls::kFireSideDp * pixelsPerDp, 0.01f);
        input->FingerUp(finger, corner);
        Frame();
        EXPECT_EQ(probe->forward, 0);

        // Just inside each drawn corner answers; just outside does not.
        const float in = 0.5f, out = 1.5f;
        for (const auto& button : drawn) {
            const std::string& name = button.first;
            const render::UiLayout::Rect& r = button.second;
            SCOPED_TRACE(name);
            const Vector2 inside[] = {{r.x0 + in, r.y0 + in}, {r.x1 - in, r.y1 - in}};
            const Vector2 outside[] = {{r.x0 - out, r.Centre().y}, {r.Centre().x, r.y1 + out}};
            // Reads the flag while the finger is down, then lifts it and steps again, so the next
            // touch starts with the button released. Only the named button's flag is read.
            const auto touch = [&](Vector2 at) {
                input->FingerDown(++finger, at);
                Frame();
                const bool hit = name == "Fire" ? probe->fire : probe->jump;
                input->FingerUp(finger, at);
                Frame();
                return hit;
            };
            for (const Vector2 at : inside)
                EXPECT_TRUE(touch(at)) << at.x << ", " << at.y;
            for (const Vector2 at : outside)
                EXPECT_FALSE(touch(at)) << at.x << ", " << at.y;
        }
    }
}

// On a phone at 60 frames a second a finger's tap often goes down and up between two frames.
TEST_F(WindowLoopTest, APressAndReleaseInsideOneFrameFiresOrJumpsOnce) {
    const PlayerControls::Placement at = PlayerControls::Place(PlayerControls::AreaOf(*frontEnd));
    const Vector2 fire = at.fire.Centre(), jump = at.jump.Centre();
    // Adding the player starts a mission, and the next frame takes the pointer. The mouse case
    // needs that, because an unlocked click doesn't fire.
    kit::Player& player = t->FindObject("Player")->Add<kit::Player>();
    Frame();
    ASSERT_EQ(Lock(), engine::PointerLock::Locked);
    const struct {
        const char* what;
        std::function<void()> tap;
        bool InputProbe::*flag;
    } cases[] = {
        {"a click of the locked mouse",
         [&] {
             input->Click({640, 360});
         },
         &InputProbe::fire},
        {"a tap on the fire button", [&] { input->Tap(fire, 3); }, &InputProbe::fire},
        {"a tap on the jump button", [&] { input->Tap(jump, 4); }, &InputProbe::jump},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Down and up are both queued before the frame runs. Looking only at what is held when the
        // frame starts would miss the whole tap.
        c.tap();
        Frame();
        EXPECT_TRUE(probe->*c.flag);
        Frame();
        EXPECT_FALSE(probe->*c.flag) << "once";
    }
    input->Tap({900, 400}, 5); // the look area: no shot
    Frame();
    EXPECT_FALSE(probe->fire);

    // The pointer let go (a player whose pause does nothing), then taken back by a quick click.
    player.pausingHidesCursor = false;
    input->KeyDown(Key::Escape);
    Frame();
    input->KeyUp(Key::Escape);
    Frame();
    ASSERT_EQ(Lock(), engine::PointerLock::None);
    // Down and up again fall within one frame, so the click has to take the pointer without being
    // kept as a shot.
    input->Click({400, 300});
    Frame();
    EXPECT_EQ(Lock(), engine::PointerLock::Locked);
    EXPECT_FALSE(probe->fire) << "the quick click that takes the pointer is no shot";
}

TEST_F(WindowLoopTest, LosingTheWindowPausesARunningMissionButNeverResumesIt) {
    kit::Player& player = t->FindObject("Player")->Add<kit::Player>();
    Frame();
    ASSERT_FALSE(player.paused);
    input->FocusLost();
    // Two frames, so the check doesn't depend on which of them the pause lands in.
    Frame();
    Frame();
    EXPECT_TRUE(player.paused);
    EXPECT_EQ(t->Time().TimeScale(), 0);

    input->FocusGained();
    Frame();
    input->FocusLost(); // already paused: a pause input now would resume it
    Frame();
    // The pause input is a toggle. Had the second loss sent one, these two frames would be enough
    // for the player to run again.
    Frame();
    EXPECT_TRUE(player.paused);
    EXPECT_EQ(t->Time().TimeScale(), 0);
}

TEST_F(WindowLoopTest, AMissionHoldsThePointerAndEveryDialogPauseOrAdLetsItGo) {
    kit::Player& player = t->FindObject("Player")->Add<kit::Player>();
    engine::SceneObject& dialog = t->CreateObject("Dialog");
    // Switched off before the dialog component is added, so the mission can start with no screen
    // showing.
    dialog.SetActive(false);
    dialog.Add<SomeDialog>();
    EXPECT_EQ(Lock(), engine::PointerLock::None);
    // The first frame makes the game ask for the lock; the window is checked after the second.
    Frame();
    EXPECT_EQ(Lock(), engine::PointerLock::Locked) << "the mission starts: the mouse aims";
    Frame();
    EXPECT_EQ(frontEnd->GetWindow().PointerLockShown(), engine::PointerLock::Locked);

    // Under this policy the test itself reports the load and ends the show, so the ad case doesn't
    // wait on a network.
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    adnet::PrimaryFullScreenAd ad("unit");
    ad.Load(adnet::LoadOptions::Builder().Build());
    ad.ReportLoaded();
    Frame();
    // Each leave undoes its enter completely, because all cases share one player and each expects
    // to start with the pointer held. The dead player has 0.99 hit points, not zero: a fraction
    // left already counts as dead.
    const struct {
        const char* why;
        std::function<void()> enter, leave;
    } cases[] = {
        {"a screen of the game", [&] { dialog.SetActive(true); }, [&] { dialog.SetActive(false); }},
        {"the player dead", [&] { player.hitPoints = 0.99f; }, [&] { player.hitPoints = 100; }},
        {"the player's object hidden", [&] { player.SetEnabled(false); },
         [&] { player.SetEnabled(true); }},
        {"paused", [&] { player.paused = true; }, [&] { player.paused = false; }},
        {"game time stopped", [&] { t->Time().SetTimeScale(0); },
         [&] { t->Time().SetTimeScale(1); }},
        {"a full-screen ad", [&] { ad.Show(); }, [&] { ad.EndShow(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.enter();
        Frame();
        EXPECT_EQ(Lock(), engine::PointerLock::None);
        Frame();
        EXPECT_EQ(frontEnd->GetWindow().PointerLockShown(), engine::PointerLock::None)
            << "the window shows the pointer";
        c.leave();
        Frame();
        Frame();
        EXPECT_EQ(Lock(), engine::PointerLock::Locked) << "play comes back: taken again";
    }
}

TEST_F(WindowLoopTest, EscapeLetsThePointerGoAndAClickOnTheGameViewTakesItBackWithoutAShot) {
    kit::Player& player = t->FindObject("Player")->Add<kit::Player>();
    Frame();
    ASSERT_EQ(Lock(), engine::PointerLock::Locked);

    // The kit's own pause: Escape pauses and frees at once, Escape again resumes and takes it.
    input->KeyDown(Key::Escape);
    Frame();
    EXPECT_EQ(Lock(), engine::PointerLock::None);
    EXPECT_TRUE(player.paused);
    input->KeyUp(Key::Escape);
    // Up and down arrive in the same frame, yet this must count as a new press. If the key merely
    // looked held, the player would stay paused.
    input->KeyDown(Key::Escape);
    Frame();
    EXPECT_FALSE(player.paused);
    EXPECT_EQ(Lock(), engine::PointerLock::Locked);
    input->KeyUp(Key::Escape);
    Frame();

    // A player whose pause input does nothing plays on: the pointer stays free until asked.
    player.pausingHidesCursor = false;
    input->KeyDown(Key::Escape);
    Frame();
    input->KeyUp(Key::Escape);
    Frame();
    Frame();
    EXPECT_FALSE(player.paused);
    EXPECT_EQ(Lock(), engine::PointerLock::None);

    auto& button = t->CreateObject("Pause").Add<engine::ButtonWidget>();
    // With both anchors at 0.9 of the 1280 x 720 canvas, the centre is at 1152, 648, and the
    // offsets make the button 100 units square around it.
    button.rect.offsetMin = {-50, -50};
    button.rect.offsetMax = {50, 50};
    button.rect.anchorMin = button.rect.anchorMax = {0.9f, 0.9f};
    // The button has to be laid out by a frame before a click can land on it.
    Frame();
    const Vector2 onButton{1152, 648};
    input->Click(onButton);
    Frame();
    EXPECT_EQ(Lock(), engine::PointerLock::None) << "a click on a button is for the button";

    // Pressed and kept down, unlike the quick click in the earlier test, to show that holding on
    // doesn't begin to fire either.
    input->MouseDown({400, 300});
    Frame();
    EXPECT_EQ(Lock(), engine::PointerLock::Locked) << "a click on the game view takes it";
    EXPECT_FALSE(probe->fire) << "the click that takes the pointer is no shot";
    Frame();
    Frame();
    EXPECT_FALSE(probe->fire) << "nor is the button held on";
    // The press that took the pointer is spent until the button comes up, so it must be released
    // before the next one can fire.
    input->MouseUp({400, 300});
    Frame();
    input->MouseDown({400, 300});
    Frame();
    EXPECT_TRUE(probe->fire) << "the next press fires";
    input->MouseUp({400, 300});
    Frame();
}

TEST_F(WindowLoopTest, ClosingTheWindowEndsAScriptShownInIt) {
    LogTail tail;
    std::ostringstream out;
    HeadlessLoop headless(t.Engine(), std::nullopt);
    // From here the script's frames go through the window's loop, which is how the script learns
    // that the window was closed.
    headless.ShowIn(*loop);
    input->Close();
    const ScriptDriver::Parsed script = ScriptDriver::Parse("wait 1\nwait 1\n");
    EXPECT_EQ(ScriptDriver(t.Engine(), headless, tail, out).Run(script.commands), 1);
    EXPECT_EQ(out.str(), "script: the game quit before line 2\n");
    EXPECT_TRUE(loop->Closed());
    EXPECT_EQ(headless.Frames(), 0);
}

} // namespace
