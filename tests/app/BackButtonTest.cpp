// The back button through the window, as a phone's back key and as Escape: on the real game's
// screens it puts the review card away, opens the exit prompt on the main menu and closes it
// again, closes the settings,
// steps back from level selection, pauses a running mission and resumes it, declines the revive
// offer, and does nothing while an ad is up or on the result, which has no way back. Skipped
// without a display.
#include "platform/review/ReviewClient.h"
#include "platform/review/ReviewService.h"
#include "tests/app/GameWindowFixture.h"

namespace {

class BackButtonTest : public GameWindowFixture, public testing::WithParamInterface<render::Key> {
protected:
    // The key goes down and up within one frame, then the script lines run.
    void Back(std::string_view then) {
        input->KeyDown(GetParam());
        input->KeyUp(GetParam());
        Run(then);
    }
};

TEST_P(BackButtonTest, OnTheMenusItOpensTheExitPromptAndClosesOrStepsBackFromTheTopPanel) {
    Run("wait 3\nexpect views.Menu true\nexpect buttons.ExitYes absent\n");
    PutAwayCovers();
    // The store's review card over the menu.
    t->Store().Delete(review::ReviewService::kLastCardDayKey); // the quota allows a card
    review::ReviewClient client;
    const review::ReviewOperation request = client.RequestReviewFlow();
    Run("wait 0.1\n");
    ASSERT_TRUE(request.IsDone());
    const review::ReviewOperation launch = client.LaunchReviewFlow(request.Ticket());
    Run("wait 0.1\n");
    ASSERT_TRUE(frontEnd->Overlay().ReviewDismiss()) << "the card is up";
    Back("wait 0.1\nexpect buttons.ExitYes absent\n");
    EXPECT_TRUE(launch.IsDone()) << "put away by its \"Not now\"";
    EXPECT_FALSE(frontEnd->Overlay().CoversScreen());
    Back("wait 0.1\nexpect buttons.ExitYes true\n");
    Back("wait 0.1\nexpect buttons.ExitYes absent\nexpect views.Menu true\n"
         "expect app.quitRequested false\n");

    Run("press SettingButton\nwait 0.1\nexpect buttons.SettingBackButton true\n");
    Back("wait 0.1\nexpect buttons.SettingBackButton absent\nexpect buttons.ExitYes absent\n");

    Run("press PlayBtn\nwait 1.5\nexpect views.LevelSelection true\n");
    Back("wait 1.5\nexpect views.LevelSelection false\nexpect views.Menu true\n");
}

TEST_P(BackButtonTest, InAMissionItPausesResumesDeclinesTheReviveAndWaitsOutAnAd) {
    ToTheFirstMission();
    if (HasFatalFailure()) return;
    Back("wait 0.1\nexpect player.paused true\nexpect views.Pause true\n");
    Back("wait 1.5\nexpect player.paused false\nexpect views.Pause false\n");

    // The pause view's interstitial up over it: the key waits for the ad to go.
    Run("ad secondary load-ok\nwait 0.1\npause\nwait 0.1\nexpect views.Pause true\n");
    ASSERT_TRUE(frontEnd->Overlay().CoversScreen());
    Back("wait 0.1\nexpect player.paused true\nexpect views.Pause true\n");
    EXPECT_TRUE(frontEnd->Overlay().CoversScreen());
    Run("ad secondary close\nwait 0.1\npress ResumeBtn\nwait 1.5\nexpect player.paused false\n");

    Run("damage 1000\nwait 0.1\nexpect views.Revive true\n");
    Back("wait 1.5\nexpect views.Revive false\nwait 2\nexpect views.GameOver true\n");
    Back("wait 2\nexpect views.GameOver true\nexpect scene GamePlay\n");
}

INSTANTIATE_TEST_SUITE_P(Keys, BackButtonTest,
                         testing::Values(render::Key::Back, render::Key::Escape),
                         [](const testing::TestParamInfo<render::Key>& key) {
                             return key.param == render::Key::Back ? "PhoneBackKey" : "Escape";
                         });

} // namespace
