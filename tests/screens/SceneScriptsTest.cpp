// The small scene scripts on timelines of game time: the splash loading the menu two seconds in,
// the starter loading its scene and asking for the centre banner five seconds in unless its scene
// is gone by then, and the sample-scene button.
#include "ads/CenterTopBannerScript.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/Splash.h"
#include "screens/Starter.h"
#include "screens/TestGamePlayScript.h"
#include "tests/screens/MenuWorld.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace screens_testing;

TEST(SplashTest, LoadsTheMenuSceneDirectlyAfterTwoSecondsOfGameTime) {
    TestEngine t;
    loading::LoadingScreen* screen = nullptr;
    t->RegisterScene("Splash", [&screen](engine::SceneBuild& b) {
        b.Object("Splash").Add<Splash>();
        screen = &b.Object("LoadingScreen").Add<loading::LoadingScreen>();
    });
    t->RegisterScene("MainMenu", [](engine::SceneBuild& b) { b.Object("Menu"); });
    t->LoadScene("Splash");
    t.Step(2);                            // it appears, then starts
    t->KeepAcrossLoads(screen->Object()); // to see afterwards that it was not used
    t.Advance(1.0);
    t->Time().SetTimeScale(0);
    t.Advance(5.0); // frozen: the pause stands still
    t->Time().SetTimeScale(1);
    t.Advance(0.98);
    EXPECT_EQ(t->CurrentSceneName(), "Splash");
    t.Step(); // the load is asked for, and done at the end of this frame
    EXPECT_EQ(t->CurrentSceneName(), "MainMenu");
    EXPECT_NE(t->FindObject("Menu"), nullptr);
    EXPECT_FALSE(screen->Operation().has_value());
}

struct StarterTest : ::testing::Test, MenuWorld {
    StarterTest() : MenuWorld(Ads()) {}
    static MenuOptions Ads() {
        MenuOptions options;
        options.ads = true;
        return options;
    }
    // A scene whose Starter loads `scene`; it has started when this returns.
    void Start(const char* scene) {
        t->RegisterScene("Intro", [scene](engine::SceneBuild& b) {
            b.Object("Starter").Add<Starter>().sceneName = scene;
        });
        t->LoadScene("Intro");
        t.Step(2);
    }
    bool CentreBanner() { return facade->centerTopBannerScript->bannerViewCenterTop().has_value(); }
};

TEST_F(StarterTest, LoadsItsSceneAndAsksForNoBannerOnceItsSceneIsReplaced) {
    Start("SampleScene");
    t.Step(3);
    EXPECT_EQ(t->CurrentSceneName(), "SampleScene");
    EXPECT_EQ(t->FindFirst<Starter>(), nullptr);
    t.Advance(10.0);
    EXPECT_FALSE(CentreBanner());
}

TEST_F(StarterTest, AsksForTheCentreBannerFiveSecondsInWhileItIsStillThere) {
    Start("Nowhere"); // no such scene: the Starter stays
    t.Advance(4.98);
    EXPECT_FALSE(CentreBanner());
    t.Step();
    EXPECT_TRUE(CentreBanner());
    EXPECT_NE(t->FindFirst<Starter>(), nullptr);
}

TEST(TestGamePlayScriptTest, ItsButtonLoadsTheSampleSceneBehindTheLoadingScreenIfThereIsOne) {
    for (bool withScreen : {true, false}) {
        SCOPED_TRACE(withScreen ? "with a loading screen" : "without");
        TestEngine t;
        t->RegisterScene("SampleScene", [](engine::SceneBuild& b) { b.Object("Scenery"); });
        loading::LoadingScreen* screen = nullptr;
        t->RegisterScene("Test", [&](engine::SceneBuild& b) {
            engine::SceneObject& o = b.Object("Tester");
            auto& script = o.Add<TestGamePlayScript>();
            o.AddChild("Load").Add<engine::ButtonWidget>().Bind(script, "LoadSampleScene");
            if (withScreen) screen = &b.Object("LoadingScreen").Add<loading::LoadingScreen>();
        });
        t->LoadScene("Test");
        t.Step(2);
        ASSERT_TRUE(engine::FindButton(t.Engine(), "LoadSampleScene")->Click());
        if (screen) {
            EXPECT_EQ(screen->SceneName(), "SampleScene");
            EXPECT_TRUE(screen->IsShowing());
        }
        EXPECT_EQ(
            t.Log().Contains("no loading screen in the scene: loading 'SampleScene' directly"),
            !withScreen);
        t.Step(3);
        EXPECT_EQ(t->CurrentSceneName(), "SampleScene");
    }
}

} // namespace
