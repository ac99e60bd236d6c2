// Clicks and taps on UI buttons through the window's own event queue: a press and release on
// the same shown, interactable button runs its handler once; anything else runs nothing.
// Skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/render/ButtonLook.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using engine::Vector2;
using render::SyntheticInput;

// Writes down the handlers it runs.
struct Handlers : engine::ComponentOf<Handlers> {
    // Owned by the test and set before any click, since each operation writes through it.
    std::vector<std::string>* calls = nullptr;
    // Accepts whatever name a button was bound with, so the list shows which button ran and in
    // what order.
    bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
        calls->emplace_back(name);
        return true;
    }
};

class ButtonClickTest : public render_testing::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so without this check the
        // lines below would go on with no window.
        if (IsSkipped()) return;
        auto& handlers = t->CreateObject("Menu").Add<Handlers>();
        handlers.calls = &calls;
        engine::SceneObject& canvas = t->CreateObject("Canvas");
        play = &Button(canvas, "PlayBtn", {400, 360});
        play->Bind(handlers, "PlayBtn");
        shop = &Button(canvas, "ShopBtn", {880, 360});
        shop->Bind(handlers, "ShopBtn");
        Frame();
    }

    // Makes a button of 200 x 80 canvas units around the centre. Both anchors sit at the canvas's
    // zero corner, so the offsets are plain canvas coordinates: for {400, 360} the button runs
    // from 300 to 500 across and from 320 to 400 up.
    engine::ButtonWidget& Button(engine::SceneObject& canvas, const char* name, Vector2 centre) {
        auto& b = canvas.AddChild(name).Add<engine::ButtonWidget>();
        b.rect.anchorMin = b.rect.anchorMax = {0, 0};
        b.rect.offsetMin = {centre.x - 100, centre.y - 40};
        b.rect.offsetMax = {centre.x + 100, centre.y + 40};
        return b;
    }

    std::vector<std::string> calls;
    // The scene owns both buttons; these only point at them and stay null when the test is
    // skipped.
    engine::ButtonWidget* play = nullptr;
    engine::ButtonWidget* shop = nullptr;
};

// The first two are the centres given to the buttons in SetUp and must change with them. The third
// lies above both, whose upper edge is at 400.
const Vector2 kPlay{400, 360}, kShop{880, 360}, kNowhere{640, 600};

TEST_F(ButtonClickTest, OnlyAPressAndReleaseOnTheSameButtonClicksIt) {
    // The cases run in turn on the same canvas and input, so each one has to let go of every
    // button or finger it pressed.
    const struct {
        const char* why;
        std::function<void(SyntheticInput&)> act;
        std::vector<std::string> expected;
    } cases[] = {
        {"a click at the button's centre",
         [](SyntheticInput& in) { in.Click(kPlay); },
         {"PlayBtn"}},
        {"a click just inside its corner",
         [](SyntheticInput& in) {
             // This is {302, 322}, two units inside the corner at {300, 320}.
             in.Click({kPlay.x - 98, kPlay.y - 38});
         },
         {"PlayBtn"}},
        {"a click beside it",
         [](SyntheticInput& in) {
             // At 504 across, four units past the edge at 500.
             in.Click({kPlay.x + 104, kPlay.y});
         },
         {}},
        {"a click on nothing", [](SyntheticInput& in) { in.Click(kNowhere); }, {}},
        {"pressed on one button, let go on another",
         [](SyntheticInput& in) {
             // Both ends are on live buttons, so a click judged by the press alone, or by the
             // release alone, would run one of them.
             in.MouseDown(kPlay);
             in.MouseUp(kShop);
         },
         {}},
        {"pressed beside it, let go on it",
         [](SyntheticInput& in) {
             in.MouseDown(kNowhere);
             in.MouseUp(kPlay);
         },
         {}},
        {"the right button",
         [](SyntheticInput& in) {
             in.MouseDown(kPlay, render::MouseButton::Right);
             in.MouseUp(kPlay, render::MouseButton::Right);
         },
         {}},
        {"a tap", [](SyntheticInput& in) { in.Tap(kShop); }, {"ShopBtn"}},
        {"a tap with SDL's mouse copy of it: one click",
         [](SyntheticInput& in) {
             // SDL can report a touch a second time as mouse events. Those copies have to be
             // ignored, or one tap would run the handler twice.
             in.FingerDown(3, kShop);
             in.MouseDownFromTouch(kShop);
             in.FingerUp(3, kShop);
             in.MouseUpFromTouch(kShop);
         },
         {"ShopBtn"}},
        {"a finger slid off the button",
         [](SyntheticInput& in) {
             // The release is off the button, so the press that began on it must come to nothing.
             in.FingerDown(4, kShop);
             in.FingerMove(4, kNowhere);
             in.FingerUp(4, kNowhere);
         },
         {}},
        {"two fingers on two buttons",
         [](SyntheticInput& in) {
             // Each finger keeps its own press under its id. The handlers run at the releases, so
             // the shop, let go first, comes first although it was pressed second.
             in.FingerDown(1, kPlay);
             in.FingerDown(2, kShop);
             in.FingerUp(2, kShop);
             in.FingerUp(1, kPlay);
         },
         {"ShopBtn", "PlayBtn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        calls.clear();
        // Queues the whole gesture; the one frame after it handles press and release together. The
        // exact comparison below also fails on a handler that ran twice.
        c.act(*input);
        Frame();
        EXPECT_EQ(calls, c.expected);
    }
}

TEST_F(ButtonClickTest, APressAndReleaseInDifferentFramesStillClicks) {
    // The press has to be remembered from one frame to the next, unlike in the cases above, where
    // both events share a frame.
    input->MouseDown(kPlay);
    Frame();
    EXPECT_TRUE(calls.empty()) << "not before the release";
    input->MouseUp(kPlay);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"PlayBtn"});
}

// The topmost button takes the click even when it cannot act on it: a player sees it there.
TEST_F(ButtonClickTest, AHiddenOrOffButtonLetsTheClickThroughAndADisabledOneTakesIt) {
    // A second button over the play button, drawn after it.
    engine::ButtonWidget& cover = Button(*t->FindObject("Canvas"), "CoverBtn", kPlay);
    auto& handlers = *t->FindObject("Menu")->Get<Handlers>();
    cover.Bind(handlers, "CoverBtn");
    // The changes build on each other: each case first undoes the one before, so that a single
    // reason decides where the click goes. A null expectation means that no handler runs.
    const struct {
        const char* why;
        std::function<void()> change;
        const char* expected;
    } cases[] = {
        {"on top and clickable", [] {}, "CoverBtn"},
        {"not interactable", [&] { cover.interactable = false; }, nullptr},
        {"hidden",
         [&] {
             // Made interactable again, so that only being hidden can let the click through.
             cover.interactable = true;
             cover.Object().SetActive(false);
         },
         "PlayBtn"},
        {"disabled",
         [&] {
             cover.Object().SetActive(true);
             cover.SetEnabled(false);
         },
         "PlayBtn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        calls.clear();
        c.change();
        // Runs before the click so that the click meets the canvas with the change already shown.
        Frame();
        input->Click(kPlay);
        Frame();
        EXPECT_EQ(calls,
                  c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{});
    }
}

TEST_F(ButtonClickTest, AClickLaterInTheSameFrameSeesTheCanvasAsTheHandlerBeforeItLeftIt) {
    // The play handler hides a cover over the shop button; the next click, in the same batch
    // of events, reaches the shop button that the cover no longer hides.
    struct Hider : engine::ComponentOf<Hider> {
        // The object each operation hides, here the cover over the shop button.
        engine::SceneObject* target = nullptr;
        std::vector<std::string>* calls = nullptr;
        bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
            calls->emplace_back(name);
            target->SetActive(false);
            return true;
        }
    };
    auto& hider = t->CreateObject("Hider").Add<Hider>();
    engine::ButtonWidget& cover = Button(*t->FindObject("Canvas"), "CoverBtn", kShop);
    // Bound as well, so a second click that still met the cover would be listed as "CoverBtn"
    // instead of passing unseen.
    cover.Bind(hider, "CoverBtn");
    hider.target = &cover.Object();
    hider.calls = &calls;
    // Drops the binding made in SetUp; otherwise the plain handler would also write down the click
    // and the list would hold "PlayBtn" twice.
    play->onClick.clear();
    play->Bind(hider, "PlayBtn");
    Frame();
    // Both clicks wait in the queue for one frame. The button under the second must be looked up
    // after the first one's handler has run, not once for the whole batch.
    input->Click(kPlay);
    input->Click(kShop);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"PlayBtn", "ShopBtn"}));
}

TEST_F(ButtonClickTest, TheMouseDoesNotClickWhileThePointerIsLockedButFingersStillDo) {
    t->App().SetPointerLock(engine::PointerLock::Locked);
    // The lock is asked of the application and reaches the window during a frame, so one has to
    // pass before the input is sent.
    Frame();
    EXPECT_EQ(frontEnd->GetWindow().PointerLockShown(), engine::PointerLock::Locked);
    input->Click(kPlay);
    input->Tap(kShop);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"ShopBtn"});

    t->App().SetPointerLock(engine::PointerLock::None);
    Frame();
    EXPECT_EQ(frontEnd->GetWindow().PointerLockShown(), engine::PointerLock::None);
    // Starts an empty list, so the single entry expected below also shows that the click refused
    // under the lock is not made up for later.
    calls.clear();
    input->Click(kPlay);
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"PlayBtn"});
}

// The game is landscape: held upright, the window shows the whole canvas across its width with
// bars above and below, and a click lands on what is drawn under it.
TEST_F(ButtonClickTest, AnUprightWindowShowsTheCanvasInABandWhereItsClicksLand) {
    // Width and height change places, which turns the window upright.
    frontEnd->GetWindow().SetSize(kHeight, kWidth);
    Frame();
    const render::CanvasSpace canvas = frontEnd->Canvas();
    ASSERT_TRUE(canvas.Letterboxed());
    EXPECT_NEAR(canvas.Size().x, 1280, 0.5f);
    EXPECT_NEAR(canvas.Size().y, 720, 2) << "the band rounded to whole pixels";
    const render::Image frame = Drawn();
    const engine::Color fill = render::ButtonLook::Of(play->color, {}, true, false).fill;
    EXPECT_LT(
        render_testing::Distance(At(frame, kPlay), {static_cast<std::uint8_t>(fill.r * 255),
                                                    static_cast<std::uint8_t>(fill.g * 255),
                                                    static_cast<std::uint8_t>(fill.b * 255), 255}),
        30)
        << "the play button drawn where the canvas puts it";
    // The window is now kWidth rows high, so these rows lie near its top and bottom edges, outside
    // the band. The column is the middle of its new width, kHeight.
    for (const int y : {2, kWidth - 3}) {
        const render::Image::Rgba bar = frame.At(kHeight / 2, y);
        EXPECT_EQ(bar.r + bar.g + bar.b, 0) << "a black bar at row " << y;
    }
    input->Click(kPlay);
    // Same distance across as the play button, but past the canvas's height of 720. It must not be
    // pulled back into the band and must hit nothing.
    input->Click({kPlay.x, 900}); // in the bar above the canvas
    Frame();
    EXPECT_EQ(calls, std::vector<std::string>{"PlayBtn"});
}

TEST_F(ButtonClickTest, APressCutShortByLosingFocusDoesNotClickOnALaterRelease) {
    input->MouseDown(kPlay);
    input->FingerDown(1, kShop);
    // Lets both presses be taken up before the focus goes; they are then waiting for a release
    // when it is lost.
    Frame();
    input->FocusLost();
    Frame();
    input->FocusGained();
    // The releases land on the buttons that were pressed, so they would click if losing the focus
    // had not dropped both presses, the mouse's and the finger's.
    input->MouseUp(kPlay);
    input->FingerUp(1, kShop);
    Frame();
    EXPECT_TRUE(calls.empty());
}

} // namespace
