// The three dialogs of the gameplay scene on their timelines: the result a second after the
// game-over view shows, its coins and next mission, the ways on from the result and the pause
// menu on the stored values, and the revive offer without network or by a completed video
// only while it is shown.
#include "ads/IAdManager.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/GamePlayWorld.h"

#include <gtest/gtest.h>

namespace {

using testing_support::GamePlayOptions;
using testing_support::GamePlayWorld;

// The result's labels marked, so that every one the result writes shows.
void MarkResultLabels(GamePlayWorld& w) {
    w.result->text = "Result";
    w.cash->text = "Cash";
    w.bonus->text = "Bonus";
    w.total->text = "Total";
}

// A mission whose last enemy falls in frame t; the test steps from there.
struct Completed {
    GamePlayWorld w;
    explicit Completed(GamePlayOptions options) : w(std::move(options)) {
        w.Load();
        MarkResultLabels(w);
        EXPECT_TRUE(w.Kill(w.manager->maxEnemies));
    }
};

GamePlayOptions Mission(int level, int high) {
    GamePlayOptions options;
    options.level = level;
    options.highLevel = high;
    options.env = "industrial";
    return options;
}

std::vector<std::string> Labels(GamePlayWorld& w) {
    return {w.result->text, w.cash->text, w.bonus->text, w.total->text};
}

TEST(GameOverResult, ACompletionShowsAtThreeSecondsAndPaysAtFourOnce) {
    struct Case {
        int level;
        int high;
        int highAfter;
    };
    const Case cases[] = {{3, 3, 4}, {2, 5, 5}}; // the newest mission, and a replay
    for (const Case& c : cases) {
        SCOPED_TRACE("mission " + std::to_string(c.level) + " of " + std::to_string(c.high));
        Completed done(Mission(c.level, c.high));
        GamePlayWorld& w = done.w;
        const int coins = w.Coins();
        w.t.Advance(2.98);
        EXPECT_FALSE(w.gameOver->IsShown());
        w.t.Step(); // t + 3
        EXPECT_TRUE(w.gameOver->IsShown());
        EXPECT_TRUE(w.map->ActiveSelf());
        w.t.Advance(0.98);
        EXPECT_EQ(Labels(w), (std::vector<std::string>{"Result", "Cash", "Bonus", "Total"}));
        EXPECT_EQ(w.Coins(), coins);
        EXPECT_EQ(w.Data().HighLevel(), c.high);
        w.t.Step(); // t + 4
        EXPECT_EQ(Labels(w), (std::vector<std::string>{"Completed", ": 50", ": 25", ": 75"}));
        EXPECT_EQ(w.Coins(), coins + 75);
        EXPECT_EQ(w.Data().HighLevel(), c.highAfter);
        EXPECT_FALSE(w.map->ActiveSelf());
        EXPECT_TRUE(w.nextButton->ActiveSelf());
        w.t.Advance(5);
        EXPECT_EQ(w.Coins(), coins + 75);
        EXPECT_EQ(w.Data().HighLevel(), c.highAfter);
    }
}

// Careless taps on the result: in its first second (labels still blank) a way out left without
// the coins and the unlock; two taps in consecutive frames stored the mission + 2.
TEST(GameOverResult, ItsButtonsWaitForTheResultAndTakeOneTapInAll) {
    for (const char* handler : {"NextBtn", "HomeBtn", "RestartBtn"}) {
        SCOPED_TRACE(handler);
        Completed done(Mission(3, 3));
        GamePlayWorld& w = done.w;
        const int coins = w.Coins();
        w.t.Advance(3);
        ASSERT_TRUE(w.gameOver->IsShown());
        engine::ButtonWidget* button = engine::FindButton(w.t.Engine(), handler);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->interactable) << "shown as not taking taps yet";
        EXPECT_FALSE(button->Click());
        w.gameOver->NextBtn(); // not even by name
        EXPECT_EQ(w.Data().CurrentLevel(), 3);
        w.t.Advance(1);
        EXPECT_EQ(w.Coins(), coins + 75);
        EXPECT_EQ(w.Data().HighLevel(), 4);
        EXPECT_TRUE(button->Click());
        w.t.Step();
        EXPECT_FALSE(button->Click()) << "the next frame";
        w.gameOver->NextBtn();
        EXPECT_EQ(w.Data().CurrentLevel(), std::string(handler) == "NextBtn" ? 4 : 3);
        w.t.Step(20);
        EXPECT_EQ(w.Coins(), coins + 75);
        EXPECT_EQ(w.Data().HighLevel(), 4);
    }
}

// A stored mission above the highest (left by an older fault, or a hand-edited file): the win
// still opens the mission after it.
TEST(GameOverResult, AWinOpensTheMissionAfterItWhateverTheStoredHighest) {
    Completed done(Mission(5, 3));
    GamePlayWorld& w = done.w;
    w.t.Advance(4);
    EXPECT_EQ(w.result->text, "Completed");
    EXPECT_EQ(w.Data().HighLevel(), 6);
}

// Between the last kill and the result: the pause menu's Home left without the coins, and a
// death turned the won mission into a failure.
TEST(GameOverResult, NeitherThePauseNorADeathComesBetweenTheLastKillAndTheResult) {
    Completed done(Mission(2, 2));
    GamePlayWorld& w = done.w;
    const int coins = w.Coins();
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    w.player->Damage(500);
    EXPECT_TRUE(w.playerObject->ActiveSelf());
    EXPECT_FALSE(w.revive->IsShown());
    EXPECT_EQ(w.Data().LevelStatus(), "Complete");
    w.t.Advance(4);
    EXPECT_EQ(w.result->text, "Completed");
    EXPECT_EQ(w.Coins(), coins + 75);
}

TEST(GameOverResult, HiddenWithinTheSecondTheResultPaysNothing) {
    Completed done(Mission(1, 1));
    GamePlayWorld& w = done.w;
    const int coins = w.Coins();
    w.t.Advance(3.5);
    ASSERT_TRUE(w.gameOver->IsShown());
    w.gameOver->Object().SetActive(false);
    w.t.Advance(2);
    EXPECT_EQ(w.Coins(), coins);
    EXPECT_EQ(w.Data().HighLevel(), 1);
    EXPECT_EQ(w.result->text, "Result");
}

TEST(GameOverResult, DecliningTheReviveShowsTheFailureWithoutNextOrCoins) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->Damage(500);
    ASSERT_TRUE(w.revive->IsShown());
    const int coins = w.Coins();
    w.Press("ReviveNo");
    w.t.Advance(0.98);
    EXPECT_TRUE(w.revive->IsShown());
    w.t.Step(); // t + 1
    EXPECT_FALSE(w.revive->IsShown());
    w.t.Advance(1.98);
    EXPECT_FALSE(w.gameOver->IsShown());
    w.t.Step(); // t + 3
    EXPECT_TRUE(w.gameOver->IsShown());
    EXPECT_TRUE(w.nextButton->ActiveSelf());
    w.t.Advance(0.98);
    EXPECT_EQ(w.result->text, "Result");
    w.t.Step(); // t + 4
    EXPECT_EQ(Labels(w), (std::vector<std::string>{"Failed", ": 0", ": 0", ": 0"}));
    EXPECT_FALSE(w.nextButton->ActiveSelf());
    EXPECT_FALSE(w.map->ActiveSelf());
    EXPECT_EQ(w.Coins(), coins);
    EXPECT_EQ(w.Data().HighLevel(), 1);
}

TEST(GameOverResult, AnotherStatusKeepsTheSceneTexts) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.Data().SetLevelStatus("");
    w.views->OpenView(Views::GameOver);
    w.t.Advance(5);
    ASSERT_TRUE(w.gameOver->IsShown());
    EXPECT_EQ(w.result->text, "Result");
    EXPECT_TRUE(w.nextButton->ActiveSelf());
    EXPECT_TRUE(w.map->ActiveSelf());
}

TEST(MissionDialogButtons, TheWaysOnUseTheStoredValues) {
    struct Case {
        const char* handler;
        bool fromPause;
        int levelAfter;
        const char* envAfter;
        const char* scene;
    };
    const Case cases[] = {
        {"NextBtn", false, 8, "", "GamePlay"}, {"RestartBtn", false, 7, "port", "GamePlay"},
        {"HomeBtn", false, 7, "", "MainMenu"}, {"RestartBtn", true, 7, "port", "GamePlay"},
        {"HomeBtn", true, 7, "", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fromPause ? "pause " : "result ") + c.handler);
        GamePlayOptions options = Mission(7, 7);
        options.env = "port";
        GamePlayWorld w(options);
        w.Load();
        if (c.fromPause) {
            w.input->Press(kit::PlayerInput::Button::Pause);
            w.t.Step();
            ASSERT_EQ(w.t->Time().TimeScale(), 0);
        } else {
            w.Data().SetLevelStatus("Complete");
            w.gameOver->Open();
            w.t.Advance(1);                 // the buttons wait for the result
            w.t->Time().SetTimeScale(0.5f); // the result buttons leave the clock alone
        }
        const int clicks = w.Clicks();
        w.Press(c.handler);
        EXPECT_EQ(w.Clicks(), clicks + 1);
        EXPECT_EQ(w.t->Time().TimeScale(), c.fromPause ? 1.0f : 0.5f);
        EXPECT_EQ(w.Data().CurrentLevel(), c.levelAfter);
        EXPECT_EQ(w.Data().CurrentEnv(), c.envAfter);
        EXPECT_TRUE(w.loader->IsShowing()) << "behind the loading screen";
        w.t.Advance(1.0);
        EXPECT_EQ(w.t->CurrentSceneName(), c.scene);
        if (std::string(c.scene) == "GamePlay") {
            ASSERT_NE(w.t->FindFirst<GamePlayManager>(), nullptr) << "the scene built anew";
            w.Find();
            EXPECT_TRUE(w.manager->IsStarted());
            if (std::string(c.envAfter) == "port") {
                EXPECT_EQ(w.Data().CurrentEnv(), "port");
            }
        }
    }
}

TEST(MissionDialogButtons, ResumeRestoresTimeClosesThePauseAndLetsThePlayerPlayOn) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    ASSERT_TRUE(w.pause->IsShown());
    ASSERT_FALSE(w.map->ActiveSelf());
    const int clicks = w.Clicks();
    w.Press("ResumeBtn");
    EXPECT_EQ(w.Clicks(), clicks + 1);
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    EXPECT_TRUE(w.map->ActiveSelf());
    EXPECT_FALSE(w.player->paused) << "else the kit keeps the player frozen";
    w.t.Advance(0.98);
    EXPECT_TRUE(w.pause->IsShown());
    w.t.Step();
    EXPECT_FALSE(w.pause->IsShown());
    // The player plays on: the held trigger fires.
    const int shots = w.inventory->Current()->ShotsFired();
    w.input->fireHeld = true;
    w.t.Step(10);
    w.input->fireHeld = false;
    EXPECT_GT(w.inventory->Current()->ShotsFired(), shots);
    w.input->Press(kit::PlayerInput::Button::Pause); // the next press pauses again
    w.t.Step();
    EXPECT_TRUE(w.pause->IsShown());
    EXPECT_EQ(w.t->Time().TimeScale(), 0);
}

// Restart from the pause menu, then the pause input while the scene loads: the next mission
// used to start on a frozen clock with no pause menu in it.
TEST(MissionDialogButtons, ThePauseInputWaitsWhileTheSceneLoads) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    w.Press("RestartBtn");
    ASSERT_TRUE(w.loader->IsShowing());
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    w.t.Advance(1.0); // behind the loading screen
    ASSERT_EQ(w.t->CurrentSceneName(), "GamePlay");
    w.Find();
    EXPECT_TRUE(w.manager->IsStarted()) << "the scene built anew";
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
}

// The pause input closes the pause view without its Resume button: the map comes back too.
TEST(MissionDialogButtons, ResumingByThePauseInputShowsTheMapAgain) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    ASSERT_FALSE(w.map->ActiveSelf());
    w.input->Press(kit::PlayerInput::Button::Pause);
    w.t.Step();
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    EXPECT_TRUE(w.map->ActiveSelf());
    w.t.Advance(1.1);
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_TRUE(w.map->ActiveSelf());
}

// The offer's buttons still show while it closes after a revive; No there used to open a
// failure over the player playing on, Yes to ask for another video, and the pause input to
// open a second dialog.
TEST(ReviveOffer, ItsButtonsDoNothingWhileItClosesAfterARevive) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->Damage(500);
    w.Press("ReviveYes");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    ASSERT_TRUE(w.playerObject->ActiveSelf());
    w.t.Advance(0.5);
    ASSERT_TRUE(w.revive->IsShown());
    w.Press("ReviveNo");
    w.Press("ReviveYes");
    w.input->Press(kit::PlayerInput::Button::Pause); // nor opens the pause menu over it
    w.t.Step();
    EXPECT_FALSE(w.pause->IsShown());
    EXPECT_EQ(w.t->Time().TimeScale(), 1);
    w.t.Advance(5);
    EXPECT_FALSE(w.gameOver->IsShown());
    EXPECT_FALSE(w.revive->IsShown());
    EXPECT_TRUE(w.playerObject->ActiveSelf());
    EXPECT_EQ(w.player->hitPoints, 100);
}

// The failure never opens under the offer: the offer says why and closes, then the failure.
TEST(ReviveOffer, YesWithoutNetworkSaysSoAndTheOfferClosesBeforeTheFailure) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->Damage(500);
    ASSERT_TRUE(w.revive->IsShown());
    w.t->App().SetNetworkReachable(false);
    EXPECT_FALSE(w.revive->IsInternetAvailable());
    const int clicks = w.Clicks();
    w.Press("ReviveYes");
    EXPECT_EQ(w.Clicks(), clicks) << "no click sound";
    EXPECT_TRUE(w.errorMsg->Object().ActiveSelf());
    EXPECT_EQ(w.errorMsg->text, "No internet connection!");
    w.t.Advance(0.98);
    EXPECT_TRUE(w.revive->IsShown()) << "the message is read on the closing offer";
    w.t.Advance(0.04);
    EXPECT_FALSE(w.revive->IsShown());
    w.t.Advance(1.96);
    EXPECT_FALSE(w.gameOver->IsShown());
    w.t.Step();
    EXPECT_TRUE(w.gameOver->IsShown());
    w.t.Advance(1);
    EXPECT_EQ(w.result->text, "Failed");
}

// A double tap on Yes: the second tap lands while the offer closes after the first video paid.
// It asks for no second video over the player playing on, and the player is revived once.
TEST(ReviveOffer, ASecondYesWhileTheOfferClosesAsksForNoSecondVideo) {
    GamePlayOptions options = Mission(1, 1);
    options.policy = ads_testing::Automatic();
    GamePlayWorld w(options);
    w.t.Advance(14); // every network has a video loaded
    w.Load();
    w.player->Damage(500);
    ASSERT_TRUE(w.revive->IsShown());
    w.Press("ReviveYes");
    ASSERT_TRUE(w.facade->VideoOnScreen());
    for (int i = 0; i < 500 && !w.playerObject->ActiveSelf(); ++i)
        w.t.Step();
    ASSERT_TRUE(w.playerObject->ActiveSelf()) << "the video paid";
    ASSERT_FALSE(w.facade->VideoOnScreen());
    ASSERT_TRUE(w.revive->IsShown()) << "the offer is closing";
    w.player->hitPoints = 50;

    w.Press("ReviveYes");
    EXPECT_FALSE(w.facade->VideoOnScreen()) << "no second video";
    w.t.Advance(6);
    EXPECT_FALSE(w.facade->VideoOnScreen());
    EXPECT_FALSE(w.revive->IsShown());
    EXPECT_FALSE(w.gameOver->IsShown());
    EXPECT_EQ(w.player->hitPoints, 50) << "revived once";
}

// Yes without network decides the failure; Yes again once the network is back used to revive
// the player under the failure result that was on its way.
TEST(ReviveOffer, AfterYesWithoutNetworkTheOfferTakesNoMoreTaps) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->Damage(500);
    w.t->App().SetNetworkReachable(false);
    w.Press("ReviveYes");
    w.t->App().SetNetworkReachable(true);
    for (const char* handler : {"ReviveYes", "ReviveNo"}) {
        engine::ButtonWidget* button = engine::FindButton(w.t.Engine(), handler);
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->interactable) << handler;
        w.revive->CallOperation(handler, {});
    }
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(w.playerObject->ActiveSelf());
    w.t.Advance(4);
    EXPECT_EQ(w.result->text, "Failed");
    EXPECT_FALSE(w.playerObject->ActiveSelf());
}

TEST(ReviveOffer, YesWithNetworkButNoAdvertisingWaitsForNo) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->Damage(500);
    w.Press("ReviveYes");
    w.t.Advance(5);
    EXPECT_TRUE(w.revive->IsShown());
    EXPECT_FALSE(w.gameOver->IsShown());
    EXPECT_FALSE(w.playerObject->ActiveSelf());
}

// A completion revives only while the offer is shown and after Yes asked for a video: one that
// comes unasked (an interstitial watched to its end) revives nobody, and a second report of
// the same video revives no second time.
TEST(ReviveOffer, ACompletedVideoRevivesOnlyWhenTheShownOfferAskedForIt) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    IAdManager::OnRewardedAdCompleteEvent.Raise(); // alive, offer hidden: nothing to do
    w.player->Damage(500);
    ASSERT_TRUE(w.revive->IsShown());
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(w.playerObject->ActiveSelf()) << "Yes was never pressed";

    w.Press("ReviveYes");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_TRUE(w.playerObject->ActiveSelf()) << "revived at once";
    EXPECT_EQ(w.player->hitPoints, 100);
    EXPECT_EQ(w.Data().LevelStatus(), "Failed");
    w.player->hitPoints = 50;
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_EQ(w.player->hitPoints, 50) << "one revive per video asked for";
    w.t.Advance(0.98);
    EXPECT_TRUE(w.revive->IsShown());
    w.t.Step();
    EXPECT_FALSE(w.revive->IsShown());

    w.t.Advance(w.player->reviveProtectionSeconds);
    w.player->Damage(500); // the next death offers again; declined this time
    ASSERT_TRUE(w.revive->IsShown());
    w.Press("ReviveNo");
    w.t.Advance(1);
    ASSERT_FALSE(w.revive->IsShown());
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_FALSE(w.playerObject->ActiveSelf());
    EXPECT_EQ(IAdManager::OnRewardedAdCompleteEvent.Count(), 0u) << "no subscription left";
}

// Revived, then down again before the offer has finished closing: the new offer stays up and
// still takes the video, where the old close used to hide it and leave the player down for good.
TEST(ReviveOffer, ADeathWithinASecondOfAReviveKeepsTheNewOfferOpen) {
    GamePlayWorld w(Mission(1, 1));
    w.Load();
    MarkResultLabels(w);
    w.player->reviveProtectionSeconds = 0; // a kit set up without it, where this can happen
    w.player->Damage(500);
    w.Press("ReviveYes");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    ASSERT_TRUE(w.playerObject->ActiveSelf());
    w.t.Advance(0.5);
    w.player->Damage(500);
    ASSERT_FALSE(w.playerObject->ActiveSelf());
    w.t.Advance(0.48);
    EXPECT_TRUE(w.revive->IsShown()) << "0.98 s after the revive";
    w.t.Step();
    EXPECT_TRUE(w.revive->IsShown()) << "when the first offer's close would have ended";
    w.t.Advance(5);
    EXPECT_TRUE(w.revive->IsShown());
    w.Press("ReviveYes");
    IAdManager::OnRewardedAdCompleteEvent.Raise();
    EXPECT_TRUE(w.playerObject->ActiveSelf()) << "the second offer revives";
    EXPECT_EQ(w.player->hitPoints, 100);
}

} // namespace
