// The two-mode scene as the game ships it, started the way the command line starts it: every
// reference of the mission controller points into the scene, a mission of either mode shows its
// own level and countdown, kills through the kit end in the "GameOver" scene, a lethal hit opens
// the revive offer, and each button and the pause key reach the controller.
#include "content/TwoModeScene.h"
#include "ads/IAdManager.h"
#include "ads/IVideoAds.h"
#include "content/GameOverScene.h"
#include "content/Scenes.h"
#include "content/SplashScene.h"
#include "mission/BodyRemove.h"
#include "mission/GameManager.h"
#include "mission/PlayerDie.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/engine/BoxCollider.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "platform/kit/ViewCamera.h"
#include "platform/kit/WeaponInventory.h"
#include "screens/TwoModeResult.h"
#include "screens/TwoModeRewardedVideo.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

using engine::SceneObject;

// Quarter-second frames, a binary fraction, so countdowns add up exactly.
struct TwoModeSceneTest : ::testing::Test {
    testing_support::TestEngine t{1, 0.25};

    TwoModeSceneTest() {
        t->RegisterScene(content::kTwoModeScene, content::BuildTwoModeScene);
        t->RegisterScene(content::kGameOverScene, content::BuildGameOverScene);
        for (const char* other : {"MainMenu", "GamePlay"})
            t->RegisterScene(other, [](engine::SceneBuild& b) { b.Object("Stand-in"); });
    }

    GameManager& Start(int mode, int mission, int weapon = 0) {
        EXPECT_TRUE(content::StartTwoMode(t.Engine(), mode, mission, weapon));
        t.Step(2); // the scene appears, then starts and runs its first frame
        GameManager* gm = t->FindFirst<GameManager>();
        EXPECT_NE(gm, nullptr);
        return *gm;
    }

    std::vector<kit::EnemyDamage*> Enemies() { return t->FindAll<kit::EnemyDamage>(); }

    static void Kill(kit::EnemyDamage& enemy) {
        kit::EnemyHit hit;
        hit.damage = 1000;
        hit.fromPlayer = true;
        enemy.ApplyDamage(hit);
    }

    // The splash leads on and the facade's first loads are in, every network filled.
    adnet::NetworkPolicy WithFilledNetworks() {
        t->RegisterScene(content::kFirstScene, content::BuildSplashScene);
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        adnet::NetworkPolicy filled;
        filled.fillRate = 1;
        adnet::NetworkHost::Current().SetPolicy(filled);
        t.Advance(15);
        return filled;
    }
    void HoldFire() {
        for (kit::EnemyAI* ai : t->FindAll<kit::EnemyAI>())
            ai->SetEnabled(false);
    }
    void Tap(const char* handler) {
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        ASSERT_NE(button, nullptr) << handler;
        EXPECT_TRUE(button->Click()) << handler;
    }

    std::string Result() {
        const TwoModeResult* result = t->FindFirst<TwoModeResult>();
        return result && result->resultText ? result->resultText->text : "(no result screen)";
    }
};

TEST_F(TwoModeSceneTest, EveryReferenceOfTheControllerPointsIntoTheScene) {
    GameManager& gm = Start(1, 1);
    // Only the long-lived sound controller is missing here: the run's first scene brings it.
    for (const auto& line : t.Log().Lines())
        if (line.text.find("GameManager on") != std::string::npos) {
            EXPECT_NE(line.text.find("SoundController"), std::string::npos) << line.text;
        }

    const std::pair<const char*, bool> references[] = {
        {"PausePanel", bool(gm.PausePanel)},
        {"painfade", bool(gm.painfade)},
        {"UI", bool(gm.UI)},
        {"revivePanel", bool(gm.revivePanel)},
        {"RHText", bool(gm.RHText)},
        {"RDText", bool(gm.RDText)},
        {"errorMsg", bool(gm.errorMsg)},
        {"playerhealthtext", bool(gm.playerhealthtext)},
        {"fp", bool(gm.fp)},
        {"mode1", bool(gm.mode1)},
        {"mode2", bool(gm.mode2)},
        {"Player", bool(gm.Player)},
        {"Player2", bool(gm.Player2)},
        {"AliveText", bool(gm.AliveText)},
        {"KilledText", bool(gm.KilledText)},
        {"TimeText", bool(gm.TimeText)},
        {"WeaponsHolder", bool(gm.WeaponsHolder)},
        {"Map", bool(gm.Map)},
        {"Crosshair", bool(gm.Crosshair)},
        {"Loading", bool(gm.Loading)},
    };
    for (const auto& [name, set] : references)
        EXPECT_TRUE(set) << name;

    for (const auto* list : {&gm.Levels, &gm.Levels2}) {
        ASSERT_EQ(list->size(), 10u);
        for (const auto& level : *list)
            EXPECT_TRUE(level) << "a level object of each mission";
    }
    EXPECT_GE(gm.Mode1PlayerPoints.size(), 1u);
    EXPECT_GE(gm.Mode2PlayerPoints.size(), 1u);
    for (const auto& point : gm.Mode1PlayerPoints)
        EXPECT_EQ(point->Parent(), gm.mode1.Get());
    for (const auto& point : gm.Mode2PlayerPoints)
        EXPECT_EQ(point->Parent(), gm.mode2.Get());

    // One body the player plays, carrying the kit player whose health is shown and the relay of
    // its death.
    EXPECT_EQ(gm.Player.Get(), gm.Player2.Get());
    EXPECT_EQ(&gm.fp->Object(), gm.Player.Get());
    ASSERT_NE(gm.Player->Get<PlayerDie>(), nullptr);
    EXPECT_EQ(gm.Player->Get<PlayerDie>()->gManager.Get(), &gm);
    EXPECT_NE(gm.WeaponsHolder->Get<kit::WeaponInventory>(), nullptr);
    const kit::ViewCamera* camera = kit::ViewCamera::Current();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(camera->Object().Parent()->Get<kit::MouseLook>(), nullptr) << "the revive frees it";

    // The error label shows once its own object is shown, so it must not sit inside the revive
    // panel, which closes first.
    for (const SceneObject* o = &gm.errorMsg->Object(); o; o = o->Parent())
        EXPECT_NE(o, gm.revivePanel.Get());
    EXPECT_FALSE(gm.errorMsg->Object().ActiveSelf());
}

TEST_F(TwoModeSceneTest, AMissionOfEitherModeShowsItsOwnLevelCountdownAndEnemies) {
    struct Case {
        int mode, mission, weapon;
        const char* timeAfterOneSecond;
        int enemies;
    };
    const Case cases[] = {
        {1, 1, 0, "01:49", 4},   {1, 2, 1, "02:39", 6},   {2, 2, 2, "02:29", 6},
        {2, 10, 3, "09:19", 22}, {1, 10, 0, "09:19", 22}, {2, 1, 0, "01:49", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " mission " + std::to_string(c.mission));
        GameManager& gm = Start(c.mode, c.mission, c.weapon);
        const bool first = c.mode == 1;
        EXPECT_EQ(gm.mode1->ActiveSelf(), first);
        EXPECT_EQ(gm.mode2->ActiveSelf(), !first);
        const auto& levels = first ? gm.Levels : gm.Levels2;
        for (std::size_t j = 0; j < levels.size(); ++j)
            EXPECT_EQ(levels[j]->ActiveSelf(), static_cast<int>(j) == c.mission - 1) << j;

        EXPECT_EQ(gm.Alive, c.enemies);
        EXPECT_EQ(gm.AliveText->text, std::to_string(c.enemies));
        EXPECT_EQ(gm.KilledText->text, "0");
        std::vector<kit::EnemyDamage*> enemies = Enemies();
        EXPECT_EQ(static_cast<int>(enemies.size()), c.enemies) << "only the played level's";
        for (const kit::EnemyDamage* enemy : enemies)
            EXPECT_EQ(enemy->Object().Parent(), levels[c.mission - 1].Get());

        const auto& points = first ? gm.Mode1PlayerPoints : gm.Mode2PlayerPoints;
        const std::size_t drawn = static_cast<std::size_t>(first ? gm.index : gm.index2);
        ASSERT_LT(drawn, points.size());
        EXPECT_EQ(gm.Player->Position(), points[drawn]->Position());
        EXPECT_EQ(gm.WeaponsHolder->Get<kit::WeaponInventory>()->CurrentSlot(), c.weapon + 1);

        t.Advance(1 - t.FrameSeconds()); // one second of countdown since the set-up
        EXPECT_EQ(gm.TimeText->text, c.timeAfterOneSecond);
    }
}

TEST_F(TwoModeSceneTest, KillingEveryEnemyThroughTheKitShowsLevelCompleteInTheGameOverScene) {
    GameManager& gm = Start(2, 1);
    std::vector<kit::EnemyDamage*> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 4u);

    Kill(*enemies[0]);
    t.Step();
    EXPECT_EQ(gm.Alive, 3);
    EXPECT_EQ(gm.KilledText->text, "1");
    const std::vector<BodyRemove*> bodies = t->FindAll<BodyRemove>();
    ASSERT_EQ(bodies.size(), 1u) << "the body left where the enemy fell clears itself away";
    EXPECT_FALSE(gm.painfade->ActiveSelf());

    for (std::size_t i = 1; i < enemies.size(); ++i)
        Kill(*enemies[i]);
    EXPECT_EQ(gm.Alive, 0);
    EXPECT_TRUE(gm.IsTime) << "the countdown stops at the last kill";

    t.Advance(2 - t.FrameSeconds()); // just before the 2 s
    EXPECT_EQ(t->CurrentSceneName(), content::kTwoModeScene);
    t.Step(); // at 2 s the outcome is stored and the scene changes
    t.Step(); // the result screen shows
    EXPECT_EQ(t->Store().GetText("GameOver"), "LevelComplete");
    EXPECT_EQ(t->CurrentSceneName(), content::kGameOverScene);
    EXPECT_EQ(Result(), "Level Complete");
}

// From the game's first scene, with its long-lived facade, as the command line starts a run.
TEST_F(TwoModeSceneTest, TimeUpThenAWatchedVideoGivesAHundredSecondsAndTheKillsStillComplete) {
    t->RegisterScene(content::kFirstScene, content::BuildSplashScene);
    t->LoadScene(content::kFirstScene);
    t.Step(2);
    adnet::NetworkPolicy filled;
    filled.fillRate = 1;
    adnet::NetworkHost::Current().SetPolicy(filled);
    t.Advance(15); // the splash has led on and the facade's first loads are in

    GameManager& gm = Start(1, 1);
    for (kit::EnemyAI* ai : t->FindAll<kit::EnemyAI>())
        ai->SetEnabled(false); // they hold fire while the clock runs out

    t.Advance(110 - 2 * t.FrameSeconds()); // just before time-up
    EXPECT_FALSE(gm.revivePanel->ActiveSelf());
    t.Step();
    ASSERT_TRUE(gm.revivePanel->ActiveSelf());
    EXPECT_EQ(gm.reviveStatus, "time");
    EXPECT_FALSE(gm.Player->ActiveSelf());

    // A video this panel did not ask for gives nothing.
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_TRUE(gm.IsTime);
    EXPECT_EQ(gm.TotalTime, 0);

    engine::ButtonWidget* yes = engine::FindButton(t.Engine(), "ReviveYes");
    ASSERT_NE(yes, nullptr);
    EXPECT_TRUE(yes->Click());
    EXPECT_FALSE(gm.revivePanel->ActiveSelf());
    t.Advance(filled.showSeconds + 1); // watched to its end
    EXPECT_FALSE(gm.IsTime) << "the countdown runs again";
    EXPECT_TRUE(gm.Player2->ActiveSelf());
    EXPECT_GT(gm.TotalTime, 90);
    EXPECT_LE(gm.TotalTime, 100);

    for (kit::EnemyDamage* enemy : Enemies())
        Kill(*enemy);
    t.Advance(2);
    t.Step();
    EXPECT_EQ(t->CurrentSceneName(), content::kGameOverScene);
    EXPECT_EQ(Result(), "Level Complete");
}

TEST_F(TwoModeSceneTest, ALethalHitOpensTheReviveOfferTwoSecondsLaterAndNoFailsTheMission) {
    GameManager& gm = Start(1, 3);
    kit::Player& player = *gm.fp;
    player.Damage(player.hitPoints + 5);
    EXPECT_EQ(t->Store().GetText("GameOver"), "LevelFailed") << "stored at the death";

    t.Advance(2 - t.FrameSeconds());
    EXPECT_FALSE(gm.revivePanel->ActiveSelf());
    t.Step();
    EXPECT_TRUE(gm.revivePanel->ActiveSelf());
    EXPECT_EQ(gm.RHText->text, "Revive!");
    EXPECT_EQ(gm.reviveStatus, "dead");
    EXPECT_FALSE(gm.Player2->ActiveSelf());

    engine::ButtonWidget* no = engine::FindButton(t.Engine(), "ReviveNo");
    ASSERT_NE(no, nullptr);
    EXPECT_TRUE(no->Click());
    t.Step(2);
    EXPECT_EQ(t->CurrentSceneName(), content::kGameOverScene);
    EXPECT_EQ(Result(), "Level Failed");
}

// Yes, then the video ends without its reward: the player used to stay hidden with no offer
// and a frozen clock. The offer opens again with a message, and a later video still pays.
TEST_F(TwoModeSceneTest, AVideoThatEndsWithoutItsRewardOpensTheOfferAgain) {
    using Result = adnet::VideoNetwork::ShowResult;
    const adnet::NetworkPolicy filled = WithFilledNetworks();
    for (const Result ending : {Result::Skipped, Result::Failed}) {
        SCOPED_TRACE(std::string(adnet::ShowResultName(ending)));
        GameManager& gm = Start(2, 1);
        HoldFire();
        kit::Player& player = *gm.fp;
        player.Damage(player.hitPoints + 5);
        t.Advance(2);
        ASSERT_TRUE(gm.revivePanel->ActiveSelf());
        adnet::VideoNetwork& video = adnet::VideoNetwork::Current();
        video.ReportReady(IVideoAds::kRewardedPlacement);
        t.Step();
        Tap("ReviveYes");
        t.Step();
        ASSERT_TRUE(video.ShowingPlacement().has_value());
        video.ReportFinish(*video.ShowingPlacement(), ending);
        t.Step(2);
        EXPECT_TRUE(gm.revivePanel->ActiveSelf()) << "the offer again";
        EXPECT_TRUE(gm.errorMsg->Object().ActiveSelf());
        EXPECT_FALSE(gm.errorMsg->text.empty());
        EXPECT_FALSE(gm.Player2->ActiveSelf()) << "no reward";
        EXPECT_TRUE(gm.IsTime);

        t.Advance(filled.showSeconds); // the network has another video ready
        Tap("ReviveYes");
        EXPECT_FALSE(gm.errorMsg->Object().ActiveSelf());
        t.Advance(filled.showSeconds + 1);
        EXPECT_TRUE(gm.Player2->ActiveSelf());
        EXPECT_EQ(player.hitPoints, 100);
        EXPECT_FALSE(gm.IsTime);
    }
}

// Down in the two seconds before time-up: time-up hid the player and so ended the death relay's
// wait; the extra time then brought back a player below 1 hit point who could neither fight
// nor die. The death is the offer, and its video gives the hit points back.
TEST_F(TwoModeSceneTest, ADeathJustBeforeTimeUpIsOfferedAsARevive) {
    const adnet::NetworkPolicy filled = WithFilledNetworks();
    GameManager& gm = Start(1, 1);
    HoldFire();
    t.Advance(109);
    kit::Player& player = *gm.fp;
    player.Damage(player.hitPoints + 5);
    t.Advance(1.5);
    ASSERT_TRUE(gm.revivePanel->ActiveSelf());
    EXPECT_EQ(gm.reviveStatus, "dead");
    EXPECT_EQ(gm.RHText->text, "Revive!");
    t.Advance(3);
    EXPECT_TRUE(gm.revivePanel->ActiveSelf()) << "the relay's late call changes nothing";
    Tap("ReviveYes");
    t.Advance(filled.showSeconds + 1);
    EXPECT_EQ(player.hitPoints, 100);
    EXPECT_TRUE(gm.WeaponsHolder->ActiveSelf());
    // The clock is still at its end: the next offer is the extra time, for a living player.
    ASSERT_TRUE(gm.revivePanel->ActiveSelf());
    EXPECT_EQ(gm.reviveStatus, "time");
    Tap("ReviveYes");
    t.Advance(filled.showSeconds + 1);
    EXPECT_TRUE(gm.Player2->ActiveSelf());
    EXPECT_EQ(player.hitPoints, 100);
    EXPECT_GT(gm.TotalTime, 90);
    EXPECT_FALSE(gm.IsTime);
}

TEST_F(TwoModeSceneTest, EachButtonIsBoundToItsHandlerOnTheController) {
    GameManager& gm = Start(1, 1);
    struct Bound {
        const char* handler;
        SceneObject* panel; // shown for the lookup; null: on screen from the start
    };
    const Bound buttons[] = {
        {"PauseBtn", nullptr},
        {"ResumeBtn", gm.PausePanel.Get()},
        {"HomeBtn", gm.PausePanel.Get()},
        {"RestartBtn", gm.PausePanel.Get()},
        {"ReviveYes", gm.revivePanel.Get()},
        {"ReviveNo", gm.revivePanel.Get()},
    };
    for (const Bound& b : buttons) {
        SCOPED_TRACE(b.handler);
        if (b.panel) {
            EXPECT_FALSE(b.panel->ActiveSelf()) << "hidden until asked for";
            b.panel->SetActive(true);
        }
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), b.handler);
        ASSERT_NE(button, nullptr);
        ASSERT_GE(button->onClick.size(), 1u);
        EXPECT_EQ(button->onClick[0].target.Get(), &gm);
        EXPECT_EQ(button->onClick[0].handler, b.handler);
        if (std::string_view(b.handler) == "ReviveYes") {
            // Then the video is asked for, once the controller has closed the panel.
            ASSERT_EQ(button->onClick.size(), 2u);
            EXPECT_EQ(button->onClick[1].target.Get(), gm.Object().Get<TwoModeRewardedVideo>());
            EXPECT_EQ(button->onClick[1].handler, "ShowVideo");
        } else {
            EXPECT_EQ(button->onClick.size(), 1u);
        }
        if (b.panel) b.panel->SetActive(false);
    }
}

TEST_F(TwoModeSceneTest, ThePauseKeyOpensAndClosesTheScenesOwnPausePanel) {
    GameManager& gm = Start(1, 1);
    kit::PlayerInput* input = t->FindFirst<kit::PlayerInput>();
    ASSERT_NE(input, nullptr);

    input->Press(kit::PlayerInput::Button::Pause);
    t.Step();
    EXPECT_TRUE(gm.PausePanel->ActiveSelf());
    EXPECT_FALSE(gm.UI->ActiveSelf());
    EXPECT_EQ(t->Time().TimeScale(), 0);
    const std::string frozen = gm.TimeText->text;
    t.Advance(5);
    EXPECT_EQ(gm.TimeText->text, frozen);

    input->Press(kit::PlayerInput::Button::Pause);
    t.Step();
    EXPECT_FALSE(gm.PausePanel->ActiveSelf());
    EXPECT_TRUE(gm.UI->ActiveSelf());
    EXPECT_EQ(t->Time().TimeScale(), 1);
}

TEST_F(TwoModeSceneTest, StartTwoModeStoresIntegerEntriesOrRefusesBadInputStoringNothing) {
    struct Case {
        int mode, mission, weapon;
        bool started;
        const char* levelKey; // where the mission goes
    };
    const Case cases[] = {
        {1, 1, 0, true, "Level"},   {1, 10, 3, true, "Level"},  {2, 1, 0, true, "Level2"},
        {2, 10, 3, true, "Level2"}, {0, 1, 0, false, nullptr},  {3, 1, 0, false, nullptr},
        {1, 0, 0, false, nullptr},  {2, 11, 0, false, nullptr}, {1, 1, -1, false, nullptr},
        {1, 1, 4, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.mission) + " " +
                     std::to_string(c.weapon));
        t->Store().DeleteAll();
        t->LoadScene("MainMenu");
        t.Step();
        EXPECT_EQ(content::StartTwoMode(t.Engine(), c.mode, c.mission, c.weapon), c.started);
        t.Step();
        if (!c.started) {
            EXPECT_TRUE(t->Store().Entries().empty());
            EXPECT_TRUE(t.Log().Contains("two-mode start"));
            EXPECT_EQ(t->CurrentSceneName(), "MainMenu");
            continue;
        }
        EXPECT_EQ(t->CurrentSceneName(), content::kTwoModeScene);
        const auto& entries = t->Store().Entries();
        const std::pair<const char*, int> expected[] = {
            {"Mode", c.mode}, {c.levelKey, c.mission}, {"Weapon", c.weapon}};
        for (const auto& [key, value] : expected) {
            auto found = entries.find(key);
            ASSERT_NE(found, entries.end()) << key;
            ASSERT_TRUE(std::holds_alternative<std::int32_t>(found->second)) << key;
            EXPECT_EQ(std::get<std::int32_t>(found->second), value) << key;
        }
        EXPECT_FALSE(t->Store().Has(c.mode == 1 ? "Level2" : "Level")) << "the other mode's";
    }
}

TEST_F(TwoModeSceneTest, TheGameOverSceneNamesAnyOutcomeAndLeadsHomeToTheMainMenu) {
    struct Case {
        const char* stored; // null: nothing stored
        const char* shown;
        bool warned;
    };
    const Case cases[] = {
        {"LevelComplete", "Level Complete", false},
        {"LevelFailed", "Level Failed", false},
        {"Complete", "No result", true},
        {nullptr, "No result", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        t->Store().DeleteAll();
        t.Log().Clear();
        if (c.stored) t->Store().SetText("GameOver", c.stored);
        t->LoadScene(content::kGameOverScene);
        t.Step(2);
        EXPECT_EQ(Result(), c.shown);
        EXPECT_EQ(t.Log().Contains("TwoModeResult"), c.warned);
    }

    engine::ButtonWidget* home = engine::FindButton(t.Engine(), "HomeBtn");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->Click());
    t.Step(3); // behind the loading screen
    EXPECT_EQ(t->CurrentSceneName(), "MainMenu");
}

engine::SceneObject* Under(const engine::SceneObject& parent, std::string_view name) {
    return parent.FindChild(name);
}

int ShownChildren(const engine::SceneObject& parent) {
    int shown = 0;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        shown += parent.Child(i).ActiveSelf() ? 1 : 0;
    return shown;
}

TEST_F(TwoModeSceneTest, TheHallsSmallBehavioursActWhereTheSceneSetsThemUp) {
    GameManager& gm = Start(1, 4);
    SceneObject& hall = *gm.mode1;
    SceneObject* marker = Under(*gm.Levels[3], "Marker");
    ASSERT_NE(marker, nullptr);
    SceneObject* board = Under(hall, "NoticeBoard");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(ShownChildren(*board), 1) << "one frame lit from the first pass";

    // The level's marker shows three seconds after the level does.
    t.Advance(3 - t.FrameSeconds()); // just before
    EXPECT_FALSE(marker->ActiveSelf());
    t.Step();
    EXPECT_TRUE(marker->ActiveSelf());

    // The map's view stands where the player stands.
    const SceneObject* mapView = t->FindObject("MapCamera");
    ASSERT_NE(mapView, nullptr);
    EXPECT_EQ(mapView->Position(), gm.Player->Position());

    // Stepping to the foot of the crate stack arms the ledge above it.
    SceneObject* ledge = Under(hall, "ClimbEdge");
    SceneObject* foot = Under(hall, "ClimbTrigger");
    ASSERT_NE(ledge, nullptr);
    ASSERT_NE(foot, nullptr);
    auto* edge = ledge->Get<engine::BoxCollider>();
    EXPECT_FALSE(edge->Enabled());
    gm.Player->SetPosition(foot->Position() - engine::Vector3{0, 1, 0});
    t.Step();
    EXPECT_TRUE(edge->Enabled());

    // The pickup turns a quarter a second about its own upright.
    SceneObject* pickup = Under(hall, "Pickup");
    ASSERT_NE(pickup, nullptr);
    const engine::Vector3 facing = pickup->Forward();
    t.Advance(1);
    const engine::Vector3 turned = pickup->Forward();
    EXPECT_NEAR(engine::Vector3::Dot(facing, turned), 0, 1e-3f);
    EXPECT_NEAR(turned.y, 0, 1e-3f);
}

TEST_F(TwoModeSceneTest, TheQuaysCratesStayAfloatAndItsBillboardShowsOneFrame) {
    GameManager& gm = Start(2, 1);
    SceneObject& quay = *gm.mode2;
    SceneObject* billboard = Under(quay, "Billboard");
    ASSERT_NE(billboard, nullptr);
    EXPECT_EQ(ShownChildren(*billboard), 1);

    std::vector<SceneObject*> crates;
    for (std::size_t i = 0; i < quay.ChildCount(); ++i)
        if (quay.Child(i).Name().starts_with("FloatingCrate")) crates.push_back(&quay.Child(i));
    ASSERT_GE(crates.size(), 2u);
    const float water = Under(quay, "Water")->Position().y;
    t.Advance(20);
    for (const SceneObject* crate : crates) {
        SCOPED_TRACE(crate->Name());
        EXPECT_GT(crate->Position().y, water - 0.6f) << "sank";
        EXPECT_LT(crate->Position().y, water + 1.0f) << "flew off";
    }
}

} // namespace

namespace {

// Restart replays the two-mode mission instead of leaving for the menus' gameplay scene.
TEST_F(TwoModeSceneTest, RestartFromThePausePanelReplaysTheTwoModeMission) {
    GameManager& gm = Start(2, 3);
    gm.PauseBtn();
    gm.RestartBtn();
    t.Advance(1.25);
    EXPECT_EQ(t->CurrentSceneName(), content::kTwoModeScene);
    EXPECT_EQ(t->Store().GetInt("Level2"), 3);
}

} // namespace
