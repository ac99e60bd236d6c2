// The one hit test: the topmost thing drawn at a point takes it, from layout data alone (no
// window), and a press by handler taps the centre of the drawn button through it.
#include "tests/support/TestEngine.h"

#include "content/CanvasLayout.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "platform/render/HitTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using content::CanvasAt;
using content::FillParent;
using engine::Vector2;
using render::Hit;
using testing_support::TestEngine;

// Builds canvases of buttons and images in a test engine and asks the hit test what lies at a
// point, or has it press a button by its handler's name. Buttons are bound to the Count operation
// of one shared Clicks component, so its counter shows whether a press got through. The layout is
// a picture of the world at the last Build: after a change it has to be built again, which At does
// by itself and the tests that call Press or Tap do by hand.
struct Clicks : engine::ComponentOf<Clicks, engine::Component> {
    int count = 0;
    bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
        // Refusing other names keeps the count tied to the one operation that the buttons are
        // bound to.
        if (name != "Count") return false;
        ++count;
        return true;
    }
};

struct HitTestTest : ::testing::Test {
    TestEngine t;
    render::HitTest screen;
    // Uses t in its initialiser, so it must stay declared below it. The component belongs to the
    // engine's object; this is only a reference.
    Clicks& clicks = t->CreateObject("Target").Add<Clicks>();

    engine::ButtonWidget& Button(engine::SceneObject& parent, const char* name, engine::UiRect r,
                                 int drawOrder = 0) {
        engine::SceneObject& object = parent.AddChild(name);
        auto& button = object.Add<engine::ButtonWidget>();
        button.rect = r;
        button.drawOrder = drawOrder;
        button.Bind(clicks, "Count");
        // The caption covers the whole button and is a child object, so a tap on the button also
        // lands on its text and must still be reported as the button.
        auto& caption = object.AddChild(std::string(name) + "Text").Add<engine::TextLabel>();
        caption.rect = FillParent();
        caption.text = name;
        return button;
    }
    engine::ImageWidget& Image(engine::SceneObject& object, engine::UiRect r, float alpha,
                               int drawOrder) {
        auto& image = object.Add<engine::ImageWidget>();
        image.rect = r;
        image.color = {0.1f, 0.1f, 0.1f, alpha};
        image.drawOrder = drawOrder;
        return image;
    }
    Hit At(Vector2 p) {
        // Building on every call lets a test hide or disable something and see the effect at its
        // next query.
        screen.Build(t.Engine(), {1280, 720});
        return screen.At(p);
    }
};

TEST_F(HitTestTest, TheTopmostDrawnThingAtThePointTakesIt) {
    engine::SceneObject& canvas = t->CreateObject("Canvas");
    // CanvasAt takes the centre and then the size: Lower spans x 100 to 300 and y 100 to 200,
    // Upper x 200 to 400 and y 150 to 250. They share x 200 to 300 and y 150 to 200, where (250,
    // 175) lies.
    auto& lower = Button(canvas, "Lower", CanvasAt(200, 150, 200, 100));
    auto& upper = Button(canvas, "Upper", CanvasAt(300, 200, 200, 100), 1);
    engine::SceneObject& map = canvas.AddChild("MapPanel");
    Image(map, CanvasAt(900, 500, 200, 200), 0.7f, 2);
    Image(canvas.AddChild("HurtFlash"), FillParent(), 0.0f, 3); // clear: taps go through
    auto& lock = canvas.FindChild("Lower")->AddChild("Lock").Add<engine::ImageWidget>();
    lock.rect = content::InParent(0.9f, 0.9f, 40, 40);
    const struct {
        const char* why;
        Vector2 point;
        Hit::Kind kind;
        engine::ButtonWidget* button;
    } cases[] = {
        {"lower only", {150, 120}, Hit::Kind::Button, &lower},
        {"where both are: the one drawn later", {250, 175}, Hit::Kind::Button, &upper},
        {"its caption is the button", {380, 240}, Hit::Kind::Button, &upper},
        {"an icon on the button is the button", {298, 195}, Hit::Kind::Button, &upper},
        {"the lower's left edge is inside", {100, 120}, Hit::Kind::Button, &lower},
        {"just below it", {150, 99.9f}, Hit::Kind::Nothing, nullptr},
        {"a drawn panel stops the tap", {900, 500}, Hit::Kind::Panel, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Hit hit = At(c.point);
        EXPECT_EQ(hit.kind, c.kind);
        EXPECT_EQ(hit.button, c.button);
    }
    EXPECT_EQ(At({900, 500}).What(), "the map panel");
    EXPECT_FALSE(At({900, 500}).OnUi()) << "a finger on the HUD's map still steers";

    upper.interactable = false;
    EXPECT_EQ(At({250, 175}).button, &upper) << "a disabled button still stands over the other";
    upper.Object().SetActive(false);
    EXPECT_EQ(At({250, 175}).button, &lower) << "a hidden one does not";
}

TEST_F(HitTestTest, AModalPanelTakesEveryTapThatIsNotOnItsOwnButtons) {
    engine::SceneObject& menu = t->CreateObject("Menu");
    Button(menu, "Play", CanvasAt(640, 420, 320, 100));
    engine::SceneObject& exit = menu.AddChild("ExitPanel");
    // The panel spans x 360 to 920 and y 210 to 510, so it covers the whole of Play, which spans x
    // 480 to 800 and y 370 to 470.
    Image(exit, CanvasAt(640, 360, 560, 300), 1.0f, 2).modal = true;
    // Placed by fractions of the panel: 360 + 0.3 * 560 = 528 and 210 + 0.25 * 300 = 285, the
    // point tapped below. Its draw order of 0 is lower than the panel image's 2, yet as the
    // panel's child it still takes the tap.
    auto& yes = Button(exit, "Yes", content::InParent(0.3f, 0.25f, 180, 100));
    const struct {
        const char* why;
        Vector2 point;
        Hit::Kind kind;
    } cases[] = {
        {"the panel over Play", {640, 420}, Hit::Kind::Dialog},
        {"outside the panel, on the dimmed screen", {50, 50}, Hit::Kind::Dialog},
        {"its own button", {528, 285}, Hit::Kind::Button},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(At(c.point).kind, c.kind);
    }
    EXPECT_EQ(At({528, 285}).button, &yes);
    EXPECT_EQ(At({640, 420}).What(), "the exit panel");

    screen.Build(t.Engine(), {1280, 720});
    // Play and Yes are both bound to Count, so the filter is needed to ask for Play itself. A
    // covered button is reported with what covers it, and its handler is not called.
    const render::PressResult covered = screen.Press(
        t.Engine(), "Count", [](const auto& b, auto&) { return b.Object().Name() == "Play"; });
    EXPECT_FALSE(covered.pressed);
    EXPECT_EQ(covered.found, "Count is covered by the exit panel");
    EXPECT_EQ(clicks.count, 0);

    // Hiding the panel also takes Yes away, so Play is the only button left for Count and needs no
    // filter.
    exit.SetActive(false);
    screen.Build(t.Engine(), {1280, 720});
    EXPECT_TRUE(screen.Press(t.Engine(), "Count").pressed);
    EXPECT_EQ(clicks.count, 1);
}

TEST_F(HitTestTest, TheLoadingScreenOverTheCanvasTakesEveryTap) {
    t->RegisterScene("Next", [](engine::SceneBuild& b) {
        b.Object("Stage0");
        b.Stage([](engine::SceneBuild& more) { more.Object("Stage1"); });
    });
    engine::SceneObject& menu = t->CreateObject("Menu");
    Button(menu, "Play", CanvasAt(640, 420, 320, 100));
    auto& loader = t->CreateObject("Loading").Add<loading::LoadingScreen>();
    // The load replaces the scene, so the loader, the button and the button's target are kept;
    // otherwise there would be nothing to press and clicks would refer to a destroyed component.
    for (const char* kept : {"Loading", "Menu", "Target"})
        t->KeepAcrossLoads(*t->FindObject(kept));
    t.Step();
    ASSERT_TRUE(loader.LoadScene("Next"));
    ASSERT_TRUE(loader.IsShowing());
    screen.Build(t.Engine(), {1280, 720});
    const render::PressResult press = screen.Press(t.Engine(), "Count");
    EXPECT_EQ(press.found, "Count is covered by the loading screen");
    // Tries the other way in, a tap at Play's centre on the same layout; neither way may reach the
    // handler.
    screen.Tap(t.Engine(), {640, 420});
    EXPECT_EQ(clicks.count, 0);
}

} // namespace
