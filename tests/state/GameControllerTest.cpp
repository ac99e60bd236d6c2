// The long-lived game controller: the first one survives every later scene load with the
// objects it built, later copies remove themselves, and Instance finds the live one again
// after the cached one is destroyed.
#include "state/GameController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

// Loads scenes that each place their own GameController and checks which controller is left after
// a step. The fixture registers two such scenes, and Load runs the step that completes the change
// before it checks the scene's name. Tests compare addresses, or a score held only in memory, to
// tell a surviving controller from a new one that merely looks the same. Lookups go through both
// Instance and a full search, since a cached pointer alone would not reveal a leftover duplicate.
struct GameControllerTest : ::testing::Test {
    TestEngine t;
    GameControllerTest() {
        for (const char* scene : {"MainMenu", "GamePlay"}) {
            t->RegisterScene(scene, [](engine::SceneBuild& b) {
                b.Object("GameController").Add<GameController>();
                b.Object("Scenery");
            });
        }
    }
    void Load(const char* scene) {
        t->LoadScene(scene);
        t.Step();
        // A fatal assertion in a helper leaves only the helper, so the calling test goes on and
        // may report further failures.
        ASSERT_EQ(t->CurrentSceneName(), scene);
    }
};

TEST_F(GameControllerTest, TheFirstControllerSurvivesLaterScenesWithTheObjectsItBuilt) {
    // Before any scene is loaded, Instance gives null and does not create a controller.
    EXPECT_EQ(GameController::Instance(), nullptr);
    Load("MainMenu");
    GameController* first = GameController::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<GameController> firstRef(first);
    GameData* firstData = &first->GetGameData();
    firstData->SetScore(10); // memory only: a newly built record would read 0

    // Returning to scenes already visited places a new controller each time, so the newcomer has
    // to give way on every load and not just the first.
    for (const char* scene : {"GamePlay", "MainMenu", "GamePlay"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        const auto controllers = t->FindAll<GameController>(true);
        ASSERT_EQ(controllers.size(), 1u);
        EXPECT_EQ(controllers[0], firstRef.Get());
        EXPECT_EQ(GameController::Instance(), first);
        EXPECT_EQ(&first->GetGameData(), firstData);
        EXPECT_EQ(first->GetGameData().Score(), 10);
        EXPECT_NE(t->FindObject("Scenery"), nullptr) << "the scene itself loaded";
    }
    EXPECT_FALSE(t.Log().Contains("failed"));
}

TEST_F(GameControllerTest, AHiddenSurvivorStillMakesTheNewcomerGiveWay) {
    Load("MainMenu");
    engine::Ref<GameController> first(t->FindFirst<GameController>());
    // The newcomer must count inactive controllers too; otherwise it would see none, stay, and
    // leave two.
    first->Object().SetActive(false);
    Load("GamePlay");
    const auto controllers = t->FindAll<GameController>(true);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0], first.Get());
}

// Each counts the controllers still present when it is created: the first sees two and gives
// way, which leaves the second alone.
TEST_F(GameControllerTest, AScenePlacingTwoControllersKeepsOne) {
    t->RegisterScene("Crowded", [](engine::SceneBuild& b) {
        b.Object("First").Add<GameController>();
        b.Object("Second").Add<GameController>();
    });
    Load("Crowded");
    const auto controllers = t->FindAll<GameController>(true);
    ASSERT_EQ(controllers.size(), 1u);
    EXPECT_EQ(controllers[0]->Object().Name(), "Second");
    Load("GamePlay");
    // The one that stayed must also act as the survivor on the next load, keeping its place
    // against GamePlay's own controller.
    EXPECT_EQ(GameController::Instance(), controllers[0]);
}

TEST_F(GameControllerTest, InstanceIsFoundAgainAfterTheCachedControllerIsDestroyed) {
    engine::SceneObject& firstObject = t->CreateObject("GameController");
    GameController* first = &firstObject.Add<GameController>();
    ASSERT_EQ(GameController::Instance(), first);

    t->Destroy(firstObject);
    EXPECT_EQ(GameController::Instance(), nullptr) << "gone at once, before the frame ends";
    // Created in the same frame as the destruction, so the new controller must not count the
    // destroyed one, or it would remove itself and leave none.
    GameController* second = &t->CreateObject("GameController").Add<GameController>();
    EXPECT_EQ(GameController::Instance(), second);
    // Finishing the frame must not take the new controller away along with the old one, nor clear
    // what Instance found.
    t.Step();
    EXPECT_EQ(GameController::Instance(), second);
    EXPECT_EQ(t->FindAll<GameController>(true).size(), 1u);
}

TEST_F(GameControllerTest, CreationReadsNothingFromTheStore) {
    // Reading either key as a number would raise a format error, so a creation without a logged
    // failure shows that stored values are left for later.
    t->Store().SetText("kCurrentLevel", "not a number");
    t->Store().SetText("kSfx", "not a number");
    t->CreateObject("GameController").Add<GameController>();
    t.Step();
    EXPECT_NE(GameController::Instance(), nullptr);
    EXPECT_FALSE(t.Log().Contains("failed"));
}

} // namespace
