/*
 * Exercises scene loading: the plain load, which swaps scenes at the end of the frame, and the
 * async load, which builds in stages while the old scene stays up. Builders are registered by name
 * first, and a load request then changes nothing in the world until a later Step. Objects marked
 * to be kept pass through the switch, while refs into the replaced scene read as gone.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// Keeps the first of its kind across loads; later copies remove themselves when created,
// as the game's long-lived controllers do.
struct Keeper : engine::ComponentOf<Keeper> {
    int serial = 0;
    void OnCreated() override {
        auto& engine = Host();
        // The search already finds the component being created, so a size of 1 means that there is
        // no other.
        if (engine.FindAll<Keeper>(true).size() == 1) {
            engine.KeepAcrossLoads(Object());
        } else {
            engine.Destroy(Object());
        }
    }
};

struct SceneTest : ::testing::Test {
    TestEngine t;
    int built = 0;
    SceneTest() {
        for (const char* name : {"menu", "play"}) {
            // The builder runs long after this loop, so it holds its own copy of the name pointer.
            // It reaches the build counter through the fixture.
            t->RegisterScene(name, [this, name](engine::SceneBuild& b) {
                ++built;
                b.Object(std::string(name) + "-root").AddChild("child");
                // Stamps the keeper with the number of the build that made it. After menu, play
                // and menu again, the survivor still reads 1.
                b.Object("keeper").Add<Keeper>().serial = built;
            });
        }
    }
};

TEST_F(SceneTest, APlainLoadReplacesTheSceneAtTheEndOfTheFrame) {
    t->LoadScene("menu");
    EXPECT_EQ(t->FindObject("menu-root"), nullptr); // not before the frame ends
    t.Step();
    EXPECT_NE(t->FindObject("menu-root"), nullptr);
    EXPECT_EQ(t->CurrentSceneName(), "menu");
    engine::Ref<engine::SceneObject> oldRoot(t->FindObject("menu-root"));
    t->LoadScene("play");
    t.Step();
    EXPECT_FALSE(oldRoot);
    EXPECT_EQ(t->FindObject("menu-root"), nullptr);
    EXPECT_NE(t->FindObject("play-root"), nullptr);
}

TEST_F(SceneTest, TheFirstKeeperSurvivesAndLaterCopiesRemoveThemselves) {
    t->LoadScene("menu");
    t.Step();
    t->LoadScene("play");
    t.Step();
    t->LoadScene("menu");
    t.Step();
    const auto keepers = t->FindAll<Keeper>(true);
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ(keepers[0]->serial, 1);
    EXPECT_EQ(t->FindFirst<Keeper>(), keepers[0]);
}

TEST_F(SceneTest, AnUnknownSceneIsRefusedWithALogLine) {
    EXPECT_FALSE(t->LoadScene("Nowhere"));
    EXPECT_TRUE(t.Log().Contains("no scene named 'Nowhere'"));
    // A refused async load comes back already done, so code waiting on it is not left hanging.
    const auto op = t->LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op.IsDone());
}

TEST(SceneAsyncLoad, BuildsOverSeveralFramesReportsProgressAndCompletesWithTheSwitch) {
    TestEngine t;
    t->RegisterScene("big", [](engine::SceneBuild& b) {
        b.Object("part-0");
        for (int i = 1; i < 4; ++i)
            b.Stage([i](engine::SceneBuild& s) { s.Object("part-" + std::to_string(i)); });
    });
    auto& old = t->CreateObject("old-scene-object");
    engine::Ref<engine::SceneObject> oldRef(old);
    const engine::AsyncOperation op = t->LoadSceneAsync("big");
    std::vector<float> progress{op.Progress()};
    bool completedWithNewScene = false;
    // Looks for the last stage's object from inside the callback, which finds it only if
    // completion is announced after the switch.
    op.OnCompleted([&] { completedWithNewScene = t->FindObject("part-3") != nullptr; });
    // The limit of ten frames keeps a load that never finishes from hanging the test; the ASSERT
    // below then reports it.
    for (int frame = 0; frame < 10 && !op.IsDone(); ++frame) {
        t.Step();
        progress.push_back(op.Progress());
        if (!op.IsDone()) {
            EXPECT_TRUE(oldRef) << "the old scene stays until the switch";
            EXPECT_EQ(t->FindObject("part-0"), nullptr) << "built objects stay out of the world";
        }
    }
    ASSERT_TRUE(op.IsDone());
    EXPECT_TRUE(completedWithNewScene);
    EXPECT_FALSE(oldRef);
    // The opening part and the three stages bring progress to 0.8, one fifth per frame, and the
    // switch in the fifth frame adds the rest.
    EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
}

TEST(SceneAsyncLoad, ARoutineCanAwaitTheLoad) {
    TestEngine t;
    t->RegisterScene("next", [](engine::SceneBuild& b) { b.Object("arrived"); });
    struct Loader : engine::ComponentOf<Loader> {
        bool arrived = false;
        engine::Routine Load() {
            co_await Host().LoadSceneAsync("next");
            arrived = Host().FindObject("arrived") != nullptr;
        }
    };
    auto& holder = t->CreateObject("loader");
    // Without this the switch would destroy the loader along with the old scene, and its routine
    // would end before it could set the flag.
    t->KeepAcrossLoads(holder);
    auto& loader = holder.Add<Loader>();
    loader.StartRoutine(loader.Load());
    t.Step(3);
    EXPECT_TRUE(loader.arrived);
}

} // namespace
