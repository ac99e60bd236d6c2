// The "GamePlay" scene as the game ships it: it sets a mission up in either environment, every
// spawned enemy carries its own bar and finds the manager, the player looks through a camera
// whose parent turns, and each dialog's buttons reach their handlers.
#include "content/GamePlayScene.h"
#include "mission/GamePlayManager.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/ViewCamera.h"
#include "screens/GameOver.h"
#include "screens/GamePause.h"
#include "screens/Revive.h"
#include "state/GameController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Builds the gameplay scene in a test engine and checks the objects that come out of it. Load
// first enters a small "Start" scene holding only a GameController, stores the environment in its
// game data, and then loads the real scene, so the mission is set up from that stored choice. The
// tests then look up the manager, enemies, dialogs or player and compare their links and state.
// Each test needs Load to have run before it looks anything up.
struct GamePlaySceneTest : ::testing::Test {
    testing_support::TestEngine t;

    void Load(const char* environment) {
        t->RegisterScene("Start", [](engine::SceneBuild& b) {
            b.Object("GameController").Add<GameController>();
        });
        t->LoadScene("Start");
        t.Step(2);
        // This must come before the gameplay scene is loaded, so that the mission set-up already
        // finds the choice in the game data.
        GameController::Instance()->GetGameData().SetCurrentEnv(environment);
        t->RegisterScene(content::kGamePlayScene, content::BuildGamePlayScene);
        t->LoadScene(content::kGamePlayScene);
        t.Step(2);
    }
};

TEST_F(GamePlaySceneTest, EachEnvironmentSetsAMissionUpWithItsPositions) {
    // Both passes share one engine, so the second also shows that a mission can be set up again
    // after another one.
    for (const char* environment : {"industrial", "port"}) {
        SCOPED_TRACE(environment);
        Load(environment);
        GamePlayManager* manager = t->FindFirst<GamePlayManager>();
        ASSERT_NE(manager, nullptr);
        const bool port = std::string(environment) == "port";
        EXPECT_GE((port ? manager->portEnemyPositions : manager->industEnemyPositions).size(), 10u);
        EXPECT_EQ((port ? manager->portPlayerPositions : manager->industPlayerPositions).size(),
                  3u);
        EXPECT_NE(t->FindObject(environment), nullptr);
        EXPECT_EQ(manager->killedText->text, "Killed : 0/" + std::to_string(manager->maxEnemies));

        const std::vector<kit::EnemyDamage*> enemies = t->FindAll<kit::EnemyDamage>();
        ASSERT_EQ(static_cast<int>(enemies.size()), manager->maxEnemies);
        // A set drops duplicates: if two of five enemies shared a bar, it would hold four entries
        // and the size check after the loop would fail.
        std::set<const engine::ImageWidget*> bars;
        for (const kit::EnemyDamage* enemy : enemies) {
            EXPECT_EQ(enemy->GameManagerScript.Get(), manager);
            ASSERT_NE(enemy->EnemyHealthBar.Get(), nullptr);
            // The bar has to be a direct child of its enemy; one nested deeper fails here.
            EXPECT_EQ(enemy->EnemyHealthBar->Object().Parent(), &enemy->Object());
            bars.insert(enemy->EnemyHealthBar.Get());
        }
        EXPECT_EQ(bars.size(), enemies.size()) << "a bar of its own each";

        const kit::ViewCamera* camera = kit::ViewCamera::Current();
        ASSERT_NE(camera, nullptr);
        EXPECT_NE(camera->Object().Parent()->Get<kit::MouseLook>(), nullptr);
        EXPECT_EQ(manager->weaponInventory->CurrentSlot(), 1) << "shop weapon 0 in slot 1";
    }
}

TEST_F(GamePlaySceneTest, EveryDialogButtonReachesItsHandler) {
    Load("industrial");
    struct Dialog {
        const char* object;
        std::vector<const char*> handlers;
    };
    // These are handler names, not object names. "HomeBtn" and "RestartBtn" occur in two dialogs,
    // so only one dialog may be shown while its buttons are looked up.
    const Dialog dialogs[] = {
        {"GameOver", {"HomeBtn", "RestartBtn", "NextBtn"}},
        {"Pause", {"HomeBtn", "RestartBtn", "ResumeBtn"}},
        {"Revive", {"ReviveYes", "ReviveNo"}},
    };
    for (const Dialog& d : dialogs) {
        SCOPED_TRACE(d.object);
        engine::SceneObject* dialog = nullptr;
        // Only root objects are searched, hidden ones included, since the dialog is expected to be
        // inactive at this point.
        for (std::size_t i = 0; i < t->RootCount(); ++i)
            if (t->RootAt(i).Name() == d.object) dialog = &t->RootAt(i);
        ASSERT_NE(dialog, nullptr);
        EXPECT_FALSE(dialog->ActiveSelf()) << "hidden until asked for";
        dialog->SetActive(true);
        for (const char* handler : d.handlers) {
            engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
            ASSERT_NE(button, nullptr) << handler;
            ASSERT_EQ(button->onClick.size(), 1u);
            engine::Component* target = button->onClick[0].target.Get();
            ASSERT_NE(target, nullptr);
            // The handler's component must sit on the dialog's own root object, which also proves
            // that a shared name such as "HomeBtn" was found in the right dialog.
            EXPECT_EQ(&target->Object(), dialog) << handler;
        }
        // Hidden again so that the next dialog's lookup cannot pick up this one's buttons.
        dialog->SetActive(false);
    }
}

// The kit's hunger death takes the lethal hit's road: without it the player lay down with no
// offer and no result.
TEST_F(GamePlaySceneTest, AStarvedPlayerIsOfferedARevive) {
    Load("industrial");
    kit::Player* player = t->FindFirst<kit::Player>();
    ASSERT_NE(player, nullptr);
    engine::SceneObject& body = player->Object();
    player->hungerEnabled = true;
    // Hunger starts at its maximum, so starving begins without a wait, and the high damage rate
    // brings death within the twenty frames stepped below.
    player->hunger = player->maxHunger;
    player->starvingDamagePerSecond = 500;
    t.Step(20);
    EXPECT_FALSE(body.ActiveSelf()) << "hidden as after a lethal hit";
    EXPECT_FALSE(player->DeathRoutineStarted()) << "not the kit's own death";
    // The mission already counts as failed while the revive offer is still open.
    EXPECT_EQ(GameController::Instance()->GetGameData().LevelStatus(), "Failed");
    const auto* revive = t->FindFirst<Revive>();
    ASSERT_NE(revive, nullptr);
    EXPECT_TRUE(revive->IsShown());
}

} // namespace
