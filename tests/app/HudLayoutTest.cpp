// The HUD of both mission scenes, laid out headless at every screen size the layout check
// covers, keeps its rules under the touch controls as the window places them there: every part
// on the screen, none over another, none under the stick's home, the fire or the jump button
// (or the pads the scene draws for them), every text readable.
#include "app/PlayerControls.h"
#include "content/GamePlayScene.h"
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Font.h"
#include "platform/render/LayoutRules.h"
#include "platform/render/UiLayout.h"
#include "tests/support/ScreenSizes.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

engine::SceneObject* Root(engine::Engine& world, const std::string& name) {
    for (std::size_t i = 0; i < world.RootCount(); ++i)
        if (world.RootAt(i).Name() == name && !world.RootAt(i).IsDestroyed())
            return &world.RootAt(i);
    return nullptr;
}

// The window's touch controls on a screen of that size, in canvas units.
std::vector<render::LayoutRules::Control> TouchControls(const testing_support::ScreenSize& size,
                                                        const render::UiLayout::Rect& canvas) {
    const render::CanvasSpace screen(size.width, size.height);
    const PlayerControls::Area area{
        canvas,
        render::Density::FromDpi(size.dpi).PixelsPerDp(size.width, size.height) / screen.Scale()};
    const PlayerControls::Placement at = PlayerControls::Place(area);
    return {{"the stick", at.stickHome}, {"Fire", at.fire}, {"Jump", at.jump}};
}

TEST(HudLayout, EveryPartOfTheMissionHudIsReadableAndClearOfTheTouchControlsAtEverySize) {
    const std::optional<std::filesystem::path> path = render::Font::FindSystemFont();
    ASSERT_TRUE(path) << "DejaVu Sans (fonts-dejavu-core) measures the texts";
    const std::unique_ptr<render::Font> font = render::Font::Load(*path);
    ASSERT_NE(font, nullptr);

    const struct {
        const char* name;
        std::function<bool(engine::Engine&)> start;
        std::vector<std::string> pads; // the scene's own marks of the touch controls
    } missions[] = {
        {"a mission of the menus",
         [](engine::Engine& world) { return world.LoadScene(content::kGamePlayScene); },
         {}},
        {"two-mode, the hall",
         [](engine::Engine& world) { return content::StartTwoMode(world, 1, 1, 0); },
         {"MovePad", "LookPad", "FireButton", "JumpButton"}},
        {"two-mode, the quay",
         [](engine::Engine& world) { return content::StartTwoMode(world, 2, 1, 3); },
         {"MovePad", "LookPad", "FireButton", "JumpButton"}},
    };
    std::ostringstream breaches;
    for (const auto& mission : missions) {
        testing_support::TestEngine t;
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        ASSERT_TRUE(mission.start(t.Engine())) << mission.name;
        t.Advance(1.5);
        engine::SceneObject* hud = Root(t.Engine(), "HUD");
        ASSERT_NE(hud, nullptr) << mission.name;
        ASSERT_TRUE(hud->ActiveInHierarchy()) << mission.name << ": the HUD is up";
        // What a mission shows only at times: the reload bar, and the banner of a cleared
        // mission.
        for (const char* sometimes : {"ReloadIndicator", "MissionComplete"})
            if (engine::SceneObject* part = hud->FindChild(sometimes)) part->SetActive(true);
        t.Step();
        for (const testing_support::ScreenSize& size : testing_support::kLayoutSizes) {
            render::UiLayout layout;
            layout.Build(t.Engine(), render::CanvasSpace(size.width, size.height).Size());
            for (const render::LayoutBreach& b : render::LayoutRules::CheckHud(
                     layout, *font, TouchControls(size, layout.Canvas()), mission.pads))
                breaches << mission.name << " at " << size.width << "x" << size.height << " "
                         << size.dpi << " dpi: " << b.button << ": " << b.rule << " (" << b.detail
                         << ")\n";
        }
    }
    EXPECT_EQ(breaches.str(), "");
}

} // namespace
