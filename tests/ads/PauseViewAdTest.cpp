// Opening the pause view asks the facade for the secondary network's interstitial in the same
// frame, even while the game is frozen.
#include "screens/UIViewController.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

namespace {

struct PauseViewAd : ads_testing::AdsFixture {
    UIViewController* controller = nullptr;
    PauseViewAd() {
        auto& root = t->CreateObject("UIViewController");
        controller = &root.Add<UIViewController>();
        auto& pause = root.AddChild("Pause");
        controller->pausePanel = pause.Add<testing_support::RecordingView>();
        pause.SetActive(false);
        t.Step();
    }
};

TEST_F(PauseViewAd, OpeningThePauseViewAtTimeScaleZeroShowsTheSecondaryInterstitial) {
    SetSecondaryInter(true);
    t->Time().SetTimeScale(0);
    controller->OpenView(Views::pause);
    ASSERT_TRUE(SecondaryInter().interstitialAd);
    EXPECT_TRUE(SecondaryInter().interstitialAd->IsShowing());
}

TEST_F(PauseViewAd, WithoutAFacadeThePauseViewStillOpens) {
    t->Destroy(facade->Object());
    t.Step();
    controller->OpenView(Views::pause);
    EXPECT_TRUE(controller->pausePanel->Object().ActiveSelf());
}

} // namespace
