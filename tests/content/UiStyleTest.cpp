// The layout rules catch each fault they are there for, on a dialog built with the game's own
// style: a panel with two buttons laid out well, then one thing made wrong at a time.
#include "tests/support/TestEngine.h"

#include "content/UiStyle.h"
#include "platform/render/ButtonLook.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/LayoutRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using content::InParent;

// Has no members of its own: the buttons below need a component to be wired to, and these tests
// measure the layout without pressing anything.
struct Target : engine::ComponentOf<Target, engine::Component> {};

// No breach when `rule` is null, else that one breach of `rule` by `name`.
void ExpectOnly(const std::vector<render::LayoutBreach>& found, const char* name,
                const char* rule) {
    if (!rule) {
        // The text after << is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(found.empty()) << found.front().button << ": " << found.front().rule;
        return;
    }
    // ASSERT leaves this helper alone, before front() can meet an empty list; the calling loop
    // still goes on to its next case.
    ASSERT_EQ(found.size(), 1u) << found.size() << " breaches";
    EXPECT_EQ(found.front().button, name);
    EXPECT_EQ(found.front().rule, rule) << found.front().detail;
}

TEST(LayoutRules, EachRuleNamesTheButtonThatBreaksIt) {
    const std::optional<std::filesystem::path> path = render::Font::FindSystemFont();
    // Captions are measured with a real font, so a machine without a system font fails here,
    // before the path is dereferenced.
    ASSERT_TRUE(path);
    const std::unique_ptr<render::Font> font = render::Font::Load(*path);
    ASSERT_NE(font, nullptr);

    // Points into the scene of one pass of the loop below, so it must not be kept beyond that
    // pass.
    struct Fixture {
        engine::SceneObject* panel;
        engine::ButtonWidget* yes;
        engine::ButtonWidget* no;
    };
    const struct {
        const char* why;
        std::function<void(Fixture&)> change;
        int width, height;
        const char* button;
        const char* rule;
    } cases[] = {
        {"as built", [](Fixture&) {}, 1280, 720, nullptr, nullptr},
        {"as built, on a small phone", [](Fixture&) {}, 800, 480, nullptr, nullptr},
        {"off the screen",
         [](Fixture& f) {
             // The buttons are placed by fractions of the panel and move with it. Its left edge is
             // now 1100 - 320 = 780, so Yes spans 780 + 192 ± 100 = 872 to 1072 and still fits,
             // while No spans 1128 to 1328 and passes 1280.
             f.panel->Get<engine::ImageWidget>()->rect = content::CanvasAt(1100, 360, 640, 460);
         },
         1280, 720, "No", "inside the screen"},
        {"out of its panel", [](Fixture& f) { f.no->rect = InParent(1.05f, 0.3f, 200, 104); }, 1280,
         720, "No", "inside its panel"},
        {"over its neighbour", [](Fixture& f) { f.no->rect = InParent(0.45f, 0.3f, 200, 104); },
         1280, 720, "Yes", "overlap"},
        {"4 units beside its neighbour",
         [](Fixture& f) { f.no->rect = InParent(396.0f / 640, 0.3f, 200, 104); }, 1280, 720, "Yes",
         "gap"},
        {"6 units beside it: 3 dp",
         [](Fixture& f) { f.no->rect = InParent(398.0f / 640, 0.3f, 200, 104); }, 1280, 720,
         nullptr, nullptr},
        {"too long a caption",
         [](Fixture& f) {
             // The caption is a child object named after the button, so this lookup depends on the
             // names given when the button is built.
             f.yes->Object().FindChild("YesText")->Get<engine::TextLabel>()->text =
                 "Yes, watch the whole video to the very end";
         },
         1280, 720, "Yes", "caption fits"},
        {"a white caption on the orange fill",
         [](Fixture& f) {
             // Changes the colour alone; size and text stay as built, so no other rule can be
             // tripped.
             f.yes->Object().FindChild("YesText")->Get<engine::TextLabel>()->color = {1, 1, 1, 1};
         },
         1280, 720, "Yes", "contrast"},
        {"64 units tall: 40 pixels at 800 x 480, under 48 dp",
         [](Fixture& f) { f.no->rect = InParent(0.7f, 0.3f, 200, 64); }, 800, 480, "No", "48 dp"},
    };
    // Where two buttons are at fault, the breach carries the first one's name. Yes spans 412 to
    // 612: No centred at 0.45 spans 508 to 708 and overlaps it, at 396/640 it starts at 616 and
    // leaves 4 units, at 398/640 it leaves 6 and passes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new engine for each case, so one case's change cannot leak into the next.
        testing_support::TestEngine t;
        auto& target = t->CreateObject("Target").Add<Target>();
        engine::SceneObject& dialog = t->CreateObject("Dialog");
        content::Panel(dialog, content::CanvasAt(640, 360, 640, 460), true, 0);
        Fixture f{
            &dialog,
            &content::Button(dialog, "Yes", InParent(0.3f, 0.3f, 200, 104), target, "Y", "Yes"),
            &content::Button(dialog, "No", InParent(0.7f, 0.3f, 200, 104), target, "N", "No")};
        // Must come after the dialog is built and before the layout is, since the layout is what
        // the rules read.
        c.change(f);
        render::UiLayout layout;
        // The layout is built in canvas units, while the check also takes the screen's pixels. At
        // 800 x 480 a unit is 800 / 1280 = 0.625 pixels, which turns 64 units into 40.
        layout.Build(t.Engine(), render::CanvasSpace(c.width, c.height).Size());
        const std::vector<render::LayoutBreach> found =
            render::LayoutRules::Check(layout, *font, c.width, c.height);
        ExpectOnly(found, c.button, c.rule);
    }
}

// A HUD of a panel with its number, a counter and a pad marking the stick, laid out well, then
// one thing made wrong at a time.
TEST(LayoutRules, TheHudsRulesNameThePartThatBreaksThem) {
    const std::optional<std::filesystem::path> path = render::Font::FindSystemFont();
    ASSERT_TRUE(path);
    const std::unique_ptr<render::Font> font = render::Font::Load(*path);
    ASSERT_NE(font, nullptr);
    using content::CanvasAt;
    // Handed to the check as a bare rectangle, with no scene object behind it; the pad is an
    // object in the scene, picked out by name.
    const render::LayoutRules::Control fire{"Fire", {1100, 40, 1240, 180}};
    const struct {
        const char* why;
        engine::UiRect panel, counter;
        const char* counterText;
        const char* part;
        const char* rule;
    } cases[] = {
        {"as built", CanvasAt(200, 660, 340, 64), CanvasAt(1100, 680, 200, 40), "Killed : 0/6",
         nullptr, nullptr},
        {"the panel over the pad", CanvasAt(200, 100, 340, 64), CanvasAt(1100, 680, 200, 40),
         "Killed : 0/6", "Panel", "clear of the touch controls"},
        {"the counter over the fire button", CanvasAt(200, 660, 340, 64),
         CanvasAt(1100, 150, 200, 40), "Killed : 0/6", "Counter", "clear of the touch controls"},
        {"the counter over the panel", CanvasAt(200, 660, 340, 64), CanvasAt(300, 680, 200, 40),
         "Killed : 0/6", "Panel", "overlap"},
        {"off the screen", CanvasAt(200, 660, 340, 64), CanvasAt(1250, 680, 200, 40),
         "Killed : 0/6", "Counter", "inside the screen"},
        {"a counter too long to read", CanvasAt(200, 660, 340, 64), CanvasAt(1100, 680, 200, 40),
         "Killed : 0/6 of the enemies in this mission", "Counter", "text fits"},
        {"an empty counter is no part", CanvasAt(200, 660, 340, 64), CanvasAt(200, 660, 200, 40),
         "", nullptr, nullptr},
    };
    // The counter laid over the panel spans 200 to 400 across and the panel 30 to 370, and the
    // breach names the panel. The empty counter lies wholly on the panel and still gives no
    // breach.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        testing_support::TestEngine t;
        engine::SceneObject& hud = t->CreateObject("HUD");
        engine::SceneObject& panel = hud.AddChild("Panel");
        panel.Add<engine::ImageWidget>().rect = c.panel;
        // Placed by fractions of the panel, so it follows wherever a case puts it. It lies on its
        // own panel in each case, and that must not count as an overlap.
        content::Label(panel, "Number", "100", InParent(0.86f, 0.5f, 80, 50));
        content::Label(hud, "Counter", c.counterText, c.counter);
        hud.AddChild("Pad").Add<engine::ImageWidget>().rect = CanvasAt(160, 160, 220, 220);
        // Covers the whole HUD, pad included, and must not be reported: a full-screen tint would
        // otherwise break the overlap rules in every case.
        hud.AddChild("Tint").Add<engine::ImageWidget>().rect = content::FillParent();
        render::UiLayout layout;
        layout.Build(t.Engine(), render::CanvasSpace(1280, 720).Size());
        const std::vector<render::LayoutBreach> found =
            render::LayoutRules::CheckHud(layout, *font, {fire}, {"Pad"});
        ExpectOnly(found, c.part, c.rule);
    }
}

TEST(LayoutRules, ContrastIsTheRatioOfTheColoursLuminances) {
    // Black on white gives the highest ratio, (1 + 0.05) / (0 + 0.05) = 21; equal colours give the
    // lowest, 1. The 4.5 asked for below is the WCAG AA minimum for normal text.
    EXPECT_NEAR(engine::Contrast({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 0.01f);
    EXPECT_NEAR(engine::Contrast({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 0.001f);
    // The game's captions on its fill, and a disabled button's, read well.
    EXPECT_GE(engine::Contrast(content::kButtonCaption, content::kButtonFill), 4.5f);
    // The disabled colours are worked out from the normal pair, so a change to either constant can
    // make this check fail while the one above still passes.
    const render::ButtonLook off =
        render::ButtonLook::Of(content::kButtonFill, content::kButtonCaption, false, false);
    EXPECT_GE(engine::Contrast(off.caption, off.fill), 4.5f);
}

} // namespace
