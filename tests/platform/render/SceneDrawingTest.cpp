// The window drawing a small scene and reading it back: the world seen from its camera, the
// canvas over it (a label, a half-filled bar, two buttons), and the frame saved as a picture.
// Checks facts a person would see, not exact pixels. Skipped without a display.
#include "tests/platform/render/FrontEndFixture.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Shape.h"
#include "platform/engine/TextLabel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <tuple>

namespace {

using engine::Color;
using engine::Primitive;
using engine::Quaternion;
using engine::SceneObject;
using engine::Shape;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;
using render::Image;
using render_testing::IsRed;

// Builds a small world with a canvas over it, draws both in a real window and checks the pixels
// read back. SetUp makes the scene inside the test engine and keeps pointers to the parts that
// tests alter; a test changes one of them, draws a frame and samples it at canvas positions. The
// scene belongs to the engine and not to the front end, so a test can close the window and open
// another with different settings over the same scene. Colours are checked by threshold or by
// distance where shading or rounding may shift them, and exactly where nothing should have
// changed.
constexpr Color kPanel{0.1f, 0.1f, 0.15f, 1.0f};
constexpr Color kBarBack{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color kBarFill{0.95f, 0.8f, 0.1f, 1.0f};
constexpr Color kButton{0.2f, 0.4f, 0.9f, 1.0f};

// Both anchors sit at the parent's corner, so the offsets are plain canvas coordinates: centre
// (200, 660) with size (360, 80) spans (20, 620) to (380, 700).
UiRect Centred(Vector2 centre, Vector2 size) {
    UiRect r;
    r.anchorMin = r.anchorMax = {0, 0};
    r.offsetMin = {centre.x - size.x / 2, centre.y - size.y / 2};
    r.offsetMax = {centre.x + size.x / 2, centre.y + size.y / 2};
    return r;
}

class SceneDrawingTest : public render_testing::FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // A skip in the base SetUp returns only from the function that raised it, so this one has
        // to stop by itself.
        if (IsSkipped()) return;
        Box("Floor", {0, -0.1f, 20}, {60, 0.2f, 60}, {0.45f, 0.45f, 0.4f, 1});
        // Its centre is at the camera's height, straight ahead along +z, so it covers the middle
        // of the view while the camera is not turned.
        Box("Red Box", {0, 1.5f, 5}, {1.5f, 1.5f, 1.5f}, {0.9f, 0.05f, 0.05f, 1});
        Box("Green Box", {-4, 1, 9}, {2, 2, 2}, {0.1f, 0.8f, 0.2f, 1});
        Box("Blue Box", {4, 1, 9}, {2, 2, 2}, {0.1f, 0.2f, 0.9f, 1});
        camera = &t->CreateObject("Main Camera");
        camera->SetPosition({0, 1.5f, 0});

        SceneObject& canvas = t->CreateObject("Canvas");
        SceneObject& panel = canvas.AddChild("KillsPanel");
        panel.Add<engine::ImageWidget>().rect = Centred({200, 660}, {360, 80});
        panel.Get<engine::ImageWidget>()->color = kPanel;
        auto& label = panel.AddChild("KillsText").Add<engine::TextLabel>();
        // Anchors from 0 to 1 with no offsets stretch the label over its whole panel.
        label.rect.anchorMin = {0, 0};
        label.rect.anchorMax = {1, 1};
        label.rect.offsetMin = label.rect.offsetMax = {0, 0};
        label.text = "Killed : 3/4";
        label.fontSize = 48;
        label.color = {1, 1, 1, 1};
        labelWidget = &label;

        auto& back = canvas.AddChild("BarBack").Add<engine::ImageWidget>();
        back.rect = Centred({1000, 660}, {400, 40});
        back.color = kBarBack;
        bar = &canvas.AddChild("BarFill").Add<engine::ImageWidget>();
        // The fill has the same rectangle as its back and is added after it, so it covers the back
        // as far as it is filled: at 0.5, from x 800 to 1000 of 800 to 1200.
        bar->rect = back.rect;
        bar->color = kBarFill;
        bar->SetFillAmount(0.5f);

        play = &canvas.AddChild("PlayBtn").Add<engine::ButtonWidget>();
        play->rect = Centred({400, 120}, {240, 80});
        play->color = kButton;
        locked = &canvas.AddChild("LockedBtn").Add<engine::ButtonWidget>();
        locked->rect = Centred({880, 120}, {240, 80});
        locked->color = kButton;
        // It has the same colour and size as the play button, so a difference in how they look
        // comes from this flag.
        locked->interactable = false;
    }

    void Box(const char* name, Vector3 at, Vector3 size, Color color) {
        SceneObject& o = t->CreateObject(name);
        o.SetPosition(at);
        o.Add<Shape>(Primitive::Box, size, color);
    }

    // These point at objects the engine holds, so they stay good when a test replaces the front
    // end.
    SceneObject* camera = nullptr;
    engine::TextLabel* labelWidget = nullptr;
    engine::ImageWidget* bar = nullptr;
    engine::ButtonWidget* play = nullptr;
    engine::ButtonWidget* locked = nullptr;
};

TEST_F(SceneDrawingTest, TheFrameIsNotBlank) {
    const Image frame = Drawn();
    ASSERT_EQ(frame.Width(), kWidth);
    ASSERT_EQ(frame.Height(), kHeight);
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < frame.Height(); y += 4)
        for (int x = 0; x < frame.Width(); x += 4) {
            const Image::Rgba p = frame.At(x, y);
            // Sixteen levels per channel, so that slight shading doesn't count as a new colour:
            // 200 and 207 both give 12.
            colours.insert({p.r / 16, p.g / 16, p.b / 16});
        }
    // Sky, floor, three lit boxes, panel, text, bar and buttons: far more than a cleared frame.
    EXPECT_GE(colours.size(), 10u);
}

TEST_F(SceneDrawingTest, ARedBoxInFrontOfTheCameraIsRedNearTheCentreOnlyWhileItIsInView) {
    const struct {
        const char* why;
        Quaternion turn;
        bool red;
    } cases[] = {
        {"looking at it", Quaternion::Identity(), true},
        {"turned away", Quaternion::Euler(0, 180, 0), false},
        {"looking up over it", Quaternion::Euler(-60, 0, 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        camera->SetRotation(c.turn);
        const Image frame = Drawn();
        int red = 0;
        // A square of 20 x 20 pixels about the centre: all 400 must be red or none, so an edge of
        // the box crossing it would fail too.
        for (int y = kHeight / 2 - 10; y < kHeight / 2 + 10; ++y)
            for (int x = kWidth / 2 - 10; x < kWidth / 2 + 10; ++x)
                red += IsRed(frame.At(x, y)) ? 1 : 0;
        EXPECT_EQ(red, c.red ? 400 : 0) << "red pixels of 400";
    }
}

// A menu over its opaque backdrop, left alone, costs nothing to keep on the window.
TEST_F(SceneDrawingTest, ABackdropHidesTheWorldAndAScreenLeftAloneIsNotDrawnAgainUntilItChanges) {
    // The centre is where the red box shows; the other point is on the kills panel, 10 units above
    // its lower edge.
    const Vector2 centre{640, 360}, panel{200, 630};
    long long drawn = frontEnd->FramesDrawn();
    Frame();
    Frame();
    EXPECT_EQ(frontEnd->FramesDrawn(), drawn + 2) << "the world shows: every frame is drawn";

    auto& backdrop = t->FindObject("Canvas")->AddChild("Backdrop").Add<engine::ImageWidget>();
    backdrop.rect.anchorMin = {0, 0};
    backdrop.rect.anchorMax = {1, 1};
    backdrop.color = {0.2f, 0.6f, 0.3f, 1};
    // The backdrop is the canvas's newest child, so without a lower order it would not be sure to
    // lie under the panel and buttons.
    backdrop.drawOrder = -1;
    Image frame = Drawn();
    // The colour in bytes: 0.2, 0.6 and 0.3 of 255 are 51, 153 and about 76. The panel's 0.1 and
    // 0.15 give 26 and 38 in the same way.
    EXPECT_LT(render_testing::Distance(At(frame, centre), {51, 153, 76, 255}), 8)
        << "the backdrop, not the red box behind it";
    EXPECT_LT(render_testing::Distance(At(frame, panel), {26, 26, 38, 255}), 8) << "over it";

    // Counted after the backdrop has been drawn once, so the first case starts from a screen that
    // is already up to date.
    drawn = frontEnd->FramesDrawn();
    const struct {
        const char* what;
        std::function<void()> act;
        bool drawnAgain;
    } cases[] = {
        {"nothing", [] {}, false},
        {"nothing still", [] {}, false},
        {"a text changed", [&] { labelWidget->text = "Killed : 4/4"; }, true},
        {"a button held down",
         [&] {
             input->MouseDown({400, 120});
         },
         true},
        {"let go",
         [&] {
             input->MouseUp({400, 120});
         },
         true},
        {"the window uncovered", [&] { input->Expose(); }, true},
        {"the window's size", [&] { frontEnd->GetWindow().SetSize(kWidth * 2, kHeight * 2); },
         true},
        {"the backdrop see-through", [&] { backdrop.color.a = 0.5f; }, true},
        {"see-through and left alone", [] {}, true},
    };
    // The cases build on one another: each is measured against the screen the one before it left.
    // The last one changes nothing, yet is drawn, because the backdrop is still see-through and
    // the world behind it shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        Frame();
        EXPECT_EQ(frontEnd->FramesDrawn(), drawn + (c.drawnAgain ? 1 : 0));
        drawn = frontEnd->FramesDrawn();
    }
    // The window is twice its first size by now. At() maps through the current canvas, so the same
    // canvas position still falls on the box.
    backdrop.Object().SetActive(false);
    frame = Drawn();
    EXPECT_TRUE(IsRed(At(frame, centre))) << "the world again";
}

TEST_F(SceneDrawingTest, TheFirstShownCameraIsTheOneSeenThrough) {
    // A second camera further on, tagged, but after the named one: the named one wins until
    // it is hidden.
    SceneObject& other = t->CreateObject("Chase Cam");
    other.SetTag("MainCamera");
    other.SetPosition({0, 1.5f, 0});
    // Turned away from the red box, so the centre pixel tells which camera is in use: red for the
    // named one, another colour for this one.
    other.SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_TRUE(IsRed(Drawn().At(kWidth / 2, kHeight / 2)));
    camera->SetActive(false);
    EXPECT_FALSE(IsRed(Drawn().At(kWidth / 2, kHeight / 2)));
}

TEST_F(SceneDrawingTest, TheLabelRegionHasTextPixelsAndAnEmptyLabelHasNone) {
    const auto textPixels = [&](const Image& frame) {
        // The rectangle comes from the front end's current layout, so the frame has to be drawn
        // before this runs; passing Drawn() as the argument sees to that.
        const render::UiLayout::Rect r = frontEnd->Layout().Find(*labelWidget)->rect;
        int count = 0;
        for (float y = r.y0 + 2; y < r.y1 - 2; y += 2)
            for (float x = r.x0 + 2; x < r.x1 - 2; x += 2) {
                const Image::Rgba p = At(frame, {x, y});
                // Near white on all three channels: the panel behind is about (26, 26, 38), so
                // only the text can pass.
                count += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            }
        return count;
    };
    if (!frontEnd->HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_GT(textPixels(Drawn()), 100);
    labelWidget->text.clear();
    // The emptied label must still have its place in the layout, as its rectangle is looked up
    // again here.
    EXPECT_EQ(textPixels(Drawn()), 0);
}

// Each half rules out one wrong order. Drawing every text after every fill would leave white on
// the right half; drawing every text first would hide the left half's text under the panel.
TEST_F(SceneDrawingTest, FillsAndTextsAreDrawnInWidgetOrder) {
    if (!frontEnd->HasFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    // The label lies over its panel; a fill after it covers the label's right half.
    constexpr Color kShutter{0.8f, 0.1f, 0.6f, 1.0f};
    auto& shutter = labelWidget->Object().AddChild("Shutter").Add<engine::ImageWidget>();
    shutter.rect.anchorMin = {0.5f, 0};
    shutter.rect.anchorMax = {1, 1};
    shutter.rect.offsetMin = shutter.rect.offsetMax = {0, 0};
    shutter.color = kShutter;
    const Image frame = Drawn();
    const render::UiLayout::Rect r = frontEnd->Layout().Find(*labelWidget)->rect;
    int textLeft = 0, notShutterRight = 0;
    // Points within 2 units of the middle or of the rectangle's border are left out, since edge
    // pixels may blend two colours. On the right, 0.8, 0.1 and 0.6 of 255 make the expected (204,
    // 26, 153).
    for (float y = r.y0 + 2; y < r.y1 - 2; y += 2)
        for (float x = r.x0 + 2; x < r.x1 - 2; x += 2) {
            const Image::Rgba p = At(frame, {x, y});
            if (x < r.Centre().x - 2)
                textLeft += p.r > 200 && p.g > 200 && p.b > 200 ? 1 : 0;
            else if (x > r.Centre().x + 2)
                notShutterRight += render_testing::Distance(p, {204, 26, 153, 255}) > 10 ? 1 : 0;
        }
    EXPECT_GT(textLeft, 50) << "the text over its panel";
    EXPECT_EQ(notShutterRight, 0) << "the fill over the text";
}

TEST_F(SceneDrawingTest, WithoutTheFontTextsAreLeftOutAndThatIsLoggedOnce) {
    // The old window is closed first: assigning the new front end over it would have both open for
    // a moment. Open() also makes a new `input` for the new window.
    frontEnd.reset();
    Open("/nonexistent/DejaVuSans.ttf");
    ASSERT_FALSE(frontEnd->HasFont());
    const Image frame = Drawn();
    const render::UiLayout::Rect r = frontEnd->Layout().Find(*labelWidget)->rect;
    // Walks along the label's middle row, where text would be, and compares each point with one in
    // the label's corner, where only the panel shows.
    for (float x = r.x0 + 2; x < r.x1 - 2; x += 4)
        ASSERT_LT(
            render_testing::Distance(At(frame, {x, r.Centre().y}), At(frame, {r.x0 + 2, r.y0 + 2})),
            10)
            << "only the panel behind the text at x " << x;
    // Open() runs two frames and Drawn() a third, so a message for each frame would be counted
    // three times.
    EXPECT_EQ(t.Log().Count("no usable font at '/nonexistent/DejaVuSans.ttf': texts are not drawn"),
              1u);
}

TEST_F(SceneDrawingTest, ABarIsFilledFromItsLeftEdgeByItsFillAmount) {
    const struct {
        float fill;
        bool quarterFilled, threeQuartersFilled;
    } cases[] = {{0.0f, false, false}, {0.5f, true, false}, {1.0f, true, true}};
    // The fill is about (242, 204, 26) and passes; the back is (51, 51, 51) and fails.
    const auto filled = [](Image::Rgba p) { return p.r > 200 && p.g > 160 && p.b < 80; };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fill);
        bar->SetFillAmount(c.fill);
        const Image frame = Drawn();
        // The bar runs from x 800 to 1200, so 900 is a quarter along and 1100 three quarters. It
        // ends at y 680, which puts the point at y 700 above it.
        EXPECT_EQ(filled(At(frame, {900, 660})), c.quarterFilled);
        EXPECT_EQ(filled(At(frame, {1100, 660})), c.threeQuartersFilled);
        EXPECT_FALSE(filled(At(frame, {1000, 700}))) << "above the bar";
    }
}

TEST_F(SceneDrawingTest, ANotInteractableButtonLooksDifferentAndPressingLightensAButton) {
    const Vector2 playCentre{400, 120}, lockedCentre{880, 120};
    const Image idle = Drawn();
    const Image::Rgba normal = At(idle, playCentre);
    EXPECT_GT(render_testing::Distance(normal, At(idle, lockedCentre)), 60);

    input->MouseDown(playCentre);
    const Image held = Drawn();
    const Image::Rgba pressed = At(held, playCentre);
    // The three channels are added up, so the button must gain more than 60 in all, however the
    // gain is shared among them.
    EXPECT_GT(pressed.r + pressed.g + pressed.b, normal.r + normal.g + normal.b + 60)
        << "lighter while held";
    // Compared exactly: holding one button must leave the other as it was, and letting go must
    // bring back the very same colour.
    EXPECT_EQ(At(held, lockedCentre), At(idle, lockedCentre));

    input->MouseUp(playCentre);
    EXPECT_EQ(At(Drawn(), playCentre), normal);
}

TEST_F(SceneDrawingTest, AScreenshotIsAPngOfTheFrameAndAFailedWriteSaysSo) {
    Frame();
    // The process id keeps test runs at the same time from writing to one file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("fps-render-shot-" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(frontEnd->SaveScreenshot(path));
    std::ifstream file(path, std::ios::binary);
    // The bytes start as zeros, so a file that is too short fails the comparisons below instead of
    // leaving unset values to read.
    std::vector<unsigned char> head(24);
    file.read(reinterpret_cast<char*>(head.data()), 24);
    // Removed before the checks, so a failing one leaves no file behind.
    std::filesystem::remove(path);
    const std::vector<unsigned char> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    // A PNG begins with 8 signature bytes, then the header chunk's length and type, 4 bytes each,
    // so the width is at 16 and the height at 20, highest byte first. A width of 640 is stored as
    // 0, 0, 2, 128, and 2 * 256 + 128 = 640.
    const auto be32 = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(be32(16), kWidth);
    EXPECT_EQ(be32(20), kHeight);

    EXPECT_FALSE(frontEnd->SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(t.Log().Contains("screenshot '/nonexistent-folder/shot.png' could not be written"));
}

TEST_F(SceneDrawingTest, AWindowThatKeepsNoFramesGivesNoneAndSaysSo) {
    frontEnd.reset();
    // The second argument turns off keeping frames; the window still draws, but there is nothing
    // to read back.
    Open({}, false);
    Frame();
    // Reading gives an empty image rather than stopping the test, so a caller can tell by its
    // width.
    EXPECT_EQ(frontEnd->ReadFrame().Width(), 0);
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("fps-render-none-" + std::to_string(::getpid()) + ".png");
    EXPECT_FALSE(frontEnd->SaveScreenshot(path));
    // The refusal must come before a file is made, not leave an empty one behind.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(t.Log().Contains("no frame to read: the window keeps no frames"));
}

} // namespace
