// Every screen of every shipped scene keeps the layout rules at the screen sizes the game is
// tried at: laid out headless from the scenes' own content, one view shown at a time, and each
// breach listed with its scene, view, size, button and rule.
#include "content/DeveloperScene.h"
#include "content/GameOverScene.h"
#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/render/CanvasSpace.h"
#include "platform/render/Density.h"
#include "platform/render/Font.h"
#include "platform/render/LayoutRules.h"
#include "platform/render/UiLayout.h"
#include "tests/support/ScreenSizes.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Loads each scene of a table into a fresh engine, shows its views one by one and collects every
// broken layout rule as a line of text. Show hides all the listed views before it opens one,
// finding objects by path through Find, so the views must be listed completely or a forgotten one
// stays in the measurement. Each view is then laid out once per screen size. Problems are gathered
// rather than asserted, so one run reports them all, and a final count proves that no view was
// skipped.
struct Scene {
    const char* name;
    // Objects shown one at a time, as "Root" or "Root/Child"; the others of the list hidden.
    std::vector<std::string> views;
};

// Only the first slash splits the path: "Menu/ExitPanel" looks for the root "Menu", then asks it
// for the child "ExitPanel". Destroyed roots are passed over, so a leftover of the same name is
// not picked; null means no match.
engine::SceneObject* Find(engine::Engine& world, const std::string& path) {
    const std::size_t slash = path.find('/');
    const std::string root = path.substr(0, slash);
    for (std::size_t i = 0; i < world.RootCount(); ++i) {
        engine::SceneObject& object = world.RootAt(i);
        if (object.Name() != root || object.IsDestroyed()) continue;
        return slash == std::string::npos ? &object : object.FindChild(path.substr(slash + 1));
    }
    return nullptr;
}

void Show(engine::Engine& world, const Scene& scene, const std::string& view) {
    for (const std::string& other : scene.views)
        if (engine::SceneObject* object = Find(world, other)) object->SetActive(false);
    // Opens the path from the root down, since a child stays invisible under a hidden parent. For
    // "Menu/SettingPanel" the first turn ends at 4 and shows "Menu", the second finds no further
    // slash and shows the whole path, then the loop stops.
    for (std::size_t end = 0; end != std::string::npos;) {
        end = view.find('/', end + 1);
        if (engine::SceneObject* object = Find(world, view.substr(0, end))) object->SetActive(true);
    }
}

TEST(LayoutCheck, EveryShownButtonOfEveryShippedSceneKeepsTheRulesAtEveryScreenSize) {
    const std::optional<std::filesystem::path> path = render::Font::FindSystemFont();
    ASSERT_TRUE(path) << "DejaVu Sans (fonts-dejavu-core) measures the captions";
    const std::unique_ptr<render::Font> font = render::Font::Load(*path);
    ASSERT_NE(font, nullptr);

    const Scene scenes[] = {
        {content::kMenuScene,
         {"Menu", "Menu/SettingPanel", "Menu/ExitPanel", "LevelSelection", "WeaponSelection"}},
        {content::kGamePlayScene, {"HUD", "Pause", "Revive", "GameOver"}},
        {content::kTwoModeScene, {"UI", "PausePanel", "RevivePanel"}},
        {content::kGameOverScene, {"GameOver"}},
        {content::kSampleScene, {"BackToMenu"}},
        {content::kDeveloperScene, {"DeveloperScreen"}},
    };
    const auto& sizes = testing_support::kLayoutSizes;

    std::ostringstream breaches;
    int checked = 0;
    for (const Scene& scene : scenes) {
        testing_support::TestEngine t;
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene); // the long-lived objects every scene relies on
        t.Step(2);
        t->LoadScene(scene.name);
        t.Advance(1.5); // the menu's first view opens after a second
        // A scene that fails to load is noted and the rest still run; its views go uncounted, so
        // the total below falls short too.
        if (t->CurrentSceneName() != scene.name) {
            breaches << scene.name << ": not loaded\n";
            continue;
        }
        for (const std::string& view : scene.views) {
            Show(t.Engine(), scene, view);
            // One frame lets components react to being shown or hidden before anything is
            // measured.
            t.Step();
            if (!Find(t.Engine(), view)) {
                breaches << scene.name << " / " << view << ": no such object\n";
                continue;
            }
            for (const auto& size : sizes) {
                render::UiLayout layout;
                // The layout is built on the canvas derived from the screen size, while the rules
                // also get the screen's own width, height and density.
                layout.Build(t.Engine(), render::CanvasSpace(size.width, size.height).Size());
                for (const render::LayoutBreach& b :
                     render::LayoutRules::Check(layout, *font, size.width, size.height,
                                                render::Density::FromDpi(size.dpi)))
                    breaches << scene.name << " / " << view << " at " << size.width << "x"
                             << size.height << " " << size.dpi << " dpi: " << b.button << ": "
                             << b.rule << " (" << b.detail << ")\n";
                ++checked;
            }
        }
    }
    EXPECT_EQ(breaches.str(), "");
    std::size_t views = 0;
    for (const Scene& scene : scenes)
        views += scene.views.size();
    // The table holds 15 views, so the count must be 15 times the number of sizes; an empty breach
    // list alone would also come from a run that checked nothing.
    EXPECT_EQ(checked, static_cast<int>(views * std::size(sizes)))
        << "every view of the table was laid out";
}

} // namespace
