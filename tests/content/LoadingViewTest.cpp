// A scene's loading screen is drawn over whatever screen or dialog the player left it from: once
// a load starts, everything drawn after the screen's backdrop is the loading screen's own (its
// text and its bar), on every screen of the scenes that load from a dialog.
#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/Scenes.h"
#include "platform/engine/ImageWidget.h"
#include "platform/loading/LoadingScreen.h"
#include "platform/render/UiLayout.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Starts a load from each listed screen and inspects the laid-out widgets in drawing order, where
// a later item covers an earlier one. The test finds the loading view's backdrop in that list,
// then uses Within to require that everything from there on belongs to the view. Within climbs the
// parents and counts the root itself as inside, so the backdrop passes its own check.
bool Within(const engine::SceneObject& object, const engine::SceneObject& root) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

TEST(LoadingView, IsDrawnOverEveryScreenAndDialogItIsStartedFrom) {
    const struct {
        const char* scene;
        std::vector<std::string> shown; // root objects, one at a time
    } scenes[] = {
        {content::kGamePlayScene, {"HUD", "GameOver", "Pause", "Revive"}},
        {content::kMenuScene, {"Menu", "LevelSelection", "WeaponSelection"}},
    };
    for (const auto& scene : scenes) {
        for (const std::string& name : scene.shown) {
            SCOPED_TRACE(std::string(scene.scene) + " / " + name);
            // A fresh engine for each screen keeps a load started from one from showing up in the
            // next.
            testing_support::TestEngine t;
            content::RegisterScenes(t.Engine());
            t->LoadScene(content::kFirstScene);
            t.Step(2);
            t->LoadScene(scene.scene);
            t.Advance(1.5);
            engine::SceneObject* shown = t->FindObject(name);
            // Falls back to comparing root names, shown or hidden, when the lookup by name returns
            // nothing.
            for (std::size_t i = 0; !shown && i < t->RootCount(); ++i)
                if (t->RootAt(i).Name() == name) shown = &t->RootAt(i);
            ASSERT_NE(shown, nullptr);
            shown->SetActive(true);
            auto* screen = t->FindFirst<loading::LoadingScreen>();
            ASSERT_NE(screen, nullptr);
            ASSERT_TRUE(screen->LoadScene(scene.scene));
            // A single frame brings the loading screen up; the layout has to be read while it is
            // still showing.
            t.Step();
            ASSERT_TRUE(screen->IsShowing());
            const engine::SceneObject* view = screen->view.Get();
            ASSERT_NE(view, nullptr);
            const auto* backdrop = view->Get<engine::ImageWidget>();
            ASSERT_NE(backdrop, nullptr);

            render::UiLayout layout;
            // One size is enough, as the order of the items is examined and not their positions.
            layout.Build(t.Engine(), {1280, 720});
            const std::vector<render::UiLayout::Item>& items = layout.Items();
            std::size_t at = 0;
            while (at < items.size() && items[at].widget != backdrop)
                ++at;
            // Without this stop, a backdrop missing from the layout would leave nothing to scan
            // and the list of intruders would be empty.
            ASSERT_LT(at, items.size()) << "the loading screen is drawn";
            std::vector<std::string> over;
            for (std::size_t i = at; i < items.size(); ++i)
                if (!Within(items[i].widget->Object(), *view))
                    over.push_back(items[i].widget->Object().Name());
            EXPECT_EQ(over, std::vector<std::string>{}) << "drawn over the loading screen";
            // The count includes the backdrop: at index 10 of 13 items it gives 3 and passes, at
            // index 11 it gives 2 and fails.
            EXPECT_GT(items.size() - at, 2u) << "its text and bar over its backdrop";
        }
    }
}

} // namespace
