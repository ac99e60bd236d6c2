// The loading screen on stepped frames: it shows from the request until the new scene has taken
// over, its progress climbs from 0 to 1 with the scene's build stages, the scene switches, and
// it refuses an unknown scene or a second request while loading.
#include "platform/loading/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::SceneBuild;
using engine::SceneObject;
using loading::LoadingScreen;
using testing_support::TestEngine;

// The pointers are filled when the menu scene is built, which the constructor's step brings about.
// They point into that scene and are dead once it is replaced, unless the screen is kept across
// loads.
struct LoadingScreenTest : ::testing::Test {
    TestEngine t;
    LoadingScreen* screen = nullptr;
    SceneObject* view = nullptr;
    engine::ImageWidget* bar = nullptr;

    LoadingScreenTest() {
        t->RegisterScene("MainMenu", [this](SceneBuild& b) {
            SceneObject& o = b.Object("Loading");
            screen = &o.Add<LoadingScreen>();
            SceneObject& v = o.AddChild("LoadingView");
            v.SetActive(false);
            bar = &v.AddChild("Bar").Add<engine::ImageWidget>();
            // A fill other than 0 lets a test see that a new request resets the bar.
            bar->SetFillAmount(0.7f); // whatever the last load left
            view = &v;
            screen->view = &v;
            screen->progressBar = bar;
            b.Object("MenuOnly");
        });
        // Three build stages after the first: the load takes five frames.
        t->RegisterScene("GamePlay", [](SceneBuild& b) {
            b.Object("GameOnly");
            // `stage` is captured by value because the stages run on later frames, when the loop
            // is over.
            for (int stage = 0; stage < 3; ++stage)
                b.Stage(
                    [stage](SceneBuild& more) { more.Object("Stage" + std::to_string(stage)); });
        });
        t->LoadScene("MainMenu");
        t.Step();
    }
};

TEST_F(LoadingScreenTest, ShowsWhileTheSceneLoadsAndProgressClimbsToOne) {
    ASSERT_TRUE(screen->LoadScene("GamePlay"));
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_TRUE(view->ActiveSelf());
    EXPECT_EQ(screen->Progress(), 0.0f);
    EXPECT_EQ(bar->FillAmount(), 0.0f);
    // Copied now, because the screen goes with the menu scene at the switch and the operation is
    // still read after it.
    const engine::AsyncOperation operation = *screen->Operation();

    std::vector<float> progress;
    // The first build and the three stages take one frame each, and each adds a fifth. The old
    // scene stays whole meanwhile; the fifth frame makes the switch.
    for (int frame = 0; frame < 4; ++frame) {
        t.Step();
        ASSERT_EQ(t->CurrentSceneName(), "MainMenu") << frame;
        ASSERT_NE(t->FindObject("MenuOnly"), nullptr);
        EXPECT_TRUE(screen->IsShowing());
        progress.push_back(screen->Progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f}));
    EXPECT_FLOAT_EQ(bar->FillAmount(), 0.6f); // the bar follows one frame behind

    t.Step(); // the switch
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay");
    EXPECT_TRUE(operation.IsDone());
    EXPECT_EQ(operation.Progress(), 1.0f);
    EXPECT_EQ(t->FindObject("MenuOnly"), nullptr);
    EXPECT_EQ(t->FindFirst<LoadingScreen>(), nullptr); // went with its scene
    for (const char* name : {"GameOnly", "Stage0", "Stage1", "Stage2"})
        EXPECT_NE(t->FindObject(name), nullptr) << name;
}

TEST_F(LoadingScreenTest, AQuickLoadStaysOnScreenForTheMinimumWithItsBarFillingOnTime) {
    // 0.8 s at 0.02 s a frame. The loop checks frames 1 to 39, the last that must still show the
    // menu.
    screen->minimumSeconds = 0.8f; // 40 frames; the load itself takes five
    ASSERT_TRUE(screen->LoadScene("GamePlay"));
    float last = 0;
    for (int frame = 1; frame < 40; ++frame) {
        t.Step();
        ASSERT_EQ(t->CurrentSceneName(), "MainMenu") << frame;
        ASSERT_TRUE(screen->IsShowing()) << frame;
        EXPECT_GE(screen->Progress(), last) << frame;
        // Progress may not run ahead of the minimum time: at frame 4 the limit is 0.1, although
        // the load itself has reached 0.8, and at frame 20 it is 0.5. The small addition allows
        // for float rounding.
        EXPECT_LE(screen->Progress(), static_cast<float>(frame) * 0.02f / 0.8f + 1e-4f) << frame;
        last = screen->Progress();
    }
    EXPECT_GT(last, 0.9f) << "nearly full just before the switch";
    t.Step(2);
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay");
}

TEST_F(LoadingScreenTest, AScreenGoneLetsItsHeldLoadSwitch) {
    // Ten seconds are 500 frames, far more than this test steps, so the minimum cannot run out and
    // release the load itself.
    screen->minimumSeconds = 10;
    ASSERT_TRUE(screen->LoadScene("GamePlay"));
    // The load needs five frames, so after six it is ready and waits on the screen alone.
    t.Step(6);
    // Destroying the screen must release the load, or the game would stay in the old scene with
    // nothing left to let it go on.
    t->Destroy(screen->Object());
    t.Step(2);
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay");
}

TEST_F(LoadingScreenTest, AScreenKeptAcrossTheLoadPutsItsViewAwayWhenDone) {
    // The view and its bar are children of the kept object, so the fixture's pointers remain valid
    // after the switch.
    t->KeepAcrossLoads(screen->Object());
    ASSERT_TRUE(screen->LoadScene("GamePlay"));
    t.Step(5);
    ASSERT_EQ(t->CurrentSceneName(), "GamePlay");
    // The screen counts as done at once, but its view is put away and its bar filled on the next
    // step.
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(screen->Progress(), 1.0f);
    t.Step();
    EXPECT_FALSE(view->ActiveSelf());
    EXPECT_EQ(bar->FillAmount(), 1.0f);
}

TEST_F(LoadingScreenTest, RefusesAnUnknownSceneAndASecondRequestWhileLoading) {
    EXPECT_FALSE(screen->LoadScene("Nowhere"));
    EXPECT_TRUE(t.Log().Contains("loading screen: no scene named 'Nowhere'"));
    // The name is checked before anything is shown, so a refusal leaves the view hidden.
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_FALSE(view->ActiveSelf());

    ASSERT_TRUE(screen->LoadScene("GamePlay"));
    t.Step();
    // MainMenu is a registered scene, so the refusal comes from the load under way and not from
    // the name.
    EXPECT_FALSE(screen->LoadScene("MainMenu"));
    EXPECT_TRUE(t.Log().Contains("'MainMenu' refused while 'GamePlay' is still loading"));
    // One frame before the refusal and four after make the usual five: the refused request neither
    // restarts nor delays the first load.
    t.Step(4);
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay"); // the first load went on
}

TEST_F(LoadingScreenTest, IsReachedByNameWithTheSceneName) {
    EXPECT_TRUE(screen->CallOperation("LoadScene", std::string("GamePlay")));
    EXPECT_EQ(screen->SceneName(), "GamePlay");
    EXPECT_TRUE(screen->IsShowing());
    // A number is not a scene name, yet the call returns true because the operation itself is
    // known; the complaint appears in the log.
    EXPECT_TRUE(screen->CallOperation("LoadScene", 3));
    EXPECT_TRUE(t.Log().Contains("'LoadScene' needs a scene name"));
}

} // namespace
