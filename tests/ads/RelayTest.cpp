// The facade's relay: each completion report of each network raises OnRewardedAdCompleteEvent
// once, and no other report does; the facade starts the networks once; a second facade never
// relays twice; the test panel listens exactly while it is shown.
#include "ads/AdsIDS.h"
#include "ads/AdsTesting.h"
#include "platform/engine/ButtonWidget.h"
#include "tests/ads/AdsFixture.h"

#include <functional>

namespace {

using ads_testing::AdsFixture;
using ads_testing::Raises;

// Starts each test with a secondary video in place, because the accessor below dereferences the
// provider's optional and needs it to hold a value.
struct RelayTest : AdsFixture {
    RelayTest() {
        PastFirstLoads();
        SecondaryRewarded().LoadRewardedVideo();
    }
    // Both accessors read the provider at each call instead of keeping a handle, since a reported
    // close replaces the secondary video and a stored handle would then point at the disposed one.
    adnet::PrimaryRewardedVideo Primary() { return *PrimaryRewarded().rewardBasedVideo; }
    adnet::SecondaryRewardedVideo Secondary() { return *SecondaryRewarded().rewardedVideoAd; }
};

TEST_F(RelayTest, EachCompletionReportRaisesOnceAndNoOtherReportDoes) {
    using Result = adnet::VideoNetwork::ShowResult;
    // The report is made by a callable, so that it happens inside the loop, after the listener is
    // attached, and not while the table is being built.
    struct Case {
        const char* report;
        std::function<void()> make;
        int raised;
    };
    const Case cases[] = {
        {"primary rewarded", [&] { Primary().ReportRewarded(1, "coins"); }, 1},
        {"primary closed", [&] { Primary().ReportClosed(); }, 0},
        {"primary failed", [&] { Primary().ReportFailedToLoad("x"); }, 0},
        {"primary loaded, opened, started",
         [&] {
             Primary().ReportLoaded();
             Primary().ReportOpening();
             Primary().ReportStarted();
         },
         0},
        // The impression comes when the video starts; the validation is its reward report.
        {"secondary impression", [&] { Secondary().ReportImpression(); }, 0},
        {"secondary validated", [&] { Secondary().ReportServerValidated(); }, 1},
        {"secondary rejected", [&] { Secondary().ReportServerRejected(); }, 0},
        {"secondary failed", [&] { Secondary().ReportFailedWithError("x"); }, 0},
        {"secondary closed", [&] { Secondary().ReportClosed(); }, 0},
        {"video rewarded finished",
         [&] { Video().ReportFinish(IVideoAds::kRewardedPlacement, Result::Finished); }, 1},
        {"video interstitial finished", // no reward for an interstitial
         [&] { Video().ReportFinish(adnet::VideoNetwork::kDefaultPlacement, Result::Finished); },
         0},
        {"video skipped",
         [&] { Video().ReportFinish(IVideoAds::kRewardedPlacement, Result::Skipped); }, 0},
        {"video failed",
         [&] { Video().ReportFinish(IVideoAds::kRewardedPlacement, Result::Failed); }, 0},
        {"two rewards", [&] { Primary().ReportRewarded(1, "a"), Primary().ReportRewarded(1, "b"); },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // A new listener for each case starts its count at zero. The log keeps growing through the
        // test, so the log check compares with a count taken before the report.
        Raises raised(IAdManager::OnRewardedAdCompleteEvent);
        const int logged = Lines("Rewarded Ad Completed");
        c.make();
        // A report is queued and handled in the next frame, so game code never runs in the middle
        // of a network's call. The check before the step pins this down.
        EXPECT_EQ(raised.Count(), 0) << "never inside the report";
        t.Step();
        EXPECT_EQ(raised.Count(), c.raised);
        EXPECT_EQ(Lines("Rewarded Ad Completed") - logged, c.raised);
    }
}

TEST_F(RelayTest, TheFacadeStartedTheNetworksOnceAndSubscribedOnce) {
    EXPECT_TRUE(adnet::PrimaryNetwork::Current().IsInitialised());
    EXPECT_TRUE(adnet::SecondaryNetwork::Current().IsInitialised());
    EXPECT_TRUE(Video().IsInitialised());
    EXPECT_EQ(Video().GameId(), AdsIDS::videoNetworkGameID());
    EXPECT_FALSE(Video().IsTestMode()) << "isTesting is false";
    EXPECT_EQ(IAdManager::Instance(), facade);
    // The facade is the sole subscriber of each provider event here. A count of 2 would mean that
    // it had subscribed twice and would relay each reward twice.
    EXPECT_EQ(PrimaryRewardedAd::rewardedVideoCompleted.Count(), 1u);
    EXPECT_EQ(IVideoAds::OnRewardedAdCompleteEvent.Count(), 1u);
    EXPECT_EQ(SecondaryRewardedAd::OnRewardedAdCompletedEvent.Count(), 1u);
}

// A facade in a scene that is loaded again, or two in one scene: the newcomer removes its object
// with its providers before it starts, so nothing is subscribed or loaded twice.
TEST(SecondFacadeTest, ALaterFacadeRemovesItselfAndCompletionsAreRelayedOnce) {
    testing_support::TestEngine t;
    // With the manual policy the networks report only what the test tells them to, so no load or
    // reward can arrive by itself and disturb the counts.
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    t->RegisterScene("First", [](engine::SceneBuild& b) {
        ads_testing::AddFacade(b.Object("AdManager"));
        ads_testing::AddFacade(b.Object("AdManager again"));
    });
    // Loading the scene twice covers both ways to get a second facade: two in one scene, and a
    // scene that comes up again. After either load one facade must remain, with one set of
    // providers.
    for (int load = 0; load < 2; ++load) {
        t->LoadScene("First");
        t.Step(2);
        SCOPED_TRACE(load);
        ASSERT_EQ(t->FindAll<IAdManager>(true).size(), 1u);
        EXPECT_EQ(IAdManager::Instance()->Object().Name(), "AdManager");
        EXPECT_EQ(t->FindAll<PrimaryRewardedAd>(true).size(), 1u) << "its providers went too";
    }
    EXPECT_TRUE(t.Log().Contains("a second advertising facade on 'AdManager again' was removed"));

    Raises raised(IAdManager::OnRewardedAdCompleteEvent);
    // Goes past the primary rewarded video's first load at 10 s. The report is then made on the
    // network's shared video, since this test has no fixture to reach a provider through.
    t.Advance(10.1);
    adnet::PrimaryNetwork::Current().SharedRewardedVideo().ReportRewarded(1, "coins");
    t.Step();
    EXPECT_EQ(raised.Count(), 1);
    EXPECT_EQ(t.Log().Count("Rewarded Ad Completed"), 1u);
}

struct TestPanelTest : AdsFixture {
    engine::SceneObject& panelObject = t->CreateObject("AdsTestingPanel");
    AdsTesting& panel = AdsTesting::Place(panelObject);
    // Members are initialised in the order they are declared, so the panel is already listening
    // when this is counted; subtracting one leaves the number of listeners without it. Moving this
    // line above the panel would make the baseline one too low.
    std::size_t baseline = IAdManager::OnRewardedAdCompleteEvent.Count() - 1;
};

TEST_F(TestPanelTest, ItListensExactlyWhileShownAndLogsAfterTheFacade) {
    EXPECT_EQ(IAdManager::OnRewardedAdCompleteEvent.Count(), baseline + 1);
    // Repeated hiding and showing would reveal a subscription that is not given back: the count
    // would climb past baseline + 1 with each round.
    for (int i = 0; i < 3; ++i) {
        panelObject.SetActive(false);
        EXPECT_EQ(IAdManager::OnRewardedAdCompleteEvent.Count(), baseline);
        panelObject.SetActive(true);
        EXPECT_EQ(IAdManager::OnRewardedAdCompleteEvent.Count(), baseline + 1);
    }
    // Raises the completion directly, without a network. The facade writes its own line before it
    // raises the event, so the panel's line must be the last one in the log.
    facade->RewardedAdDone();
    const auto lines = t.Log().Lines();
    // Guards the index below: the size is unsigned, so with fewer than two lines size - 2 would
    // wrap round to a huge number.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "Rewarded Ad Completed");
    EXPECT_EQ(lines.back().text, "Done Rewarded On in Testing");
    EXPECT_EQ(Lines("Done Rewarded On in Testing"), 1);

    panelObject.SetActive(false);
    facade->RewardedAdDone();
    EXPECT_EQ(Lines("Done Rewarded On in Testing"), 1) << "hidden, it does not listen";
}

TEST_F(TestPanelTest, ItsButtonsReachTheFacadeAndAWatchedVideoInterstitialIsNoReward) {
    SetVideoReady(adnet::VideoNetwork::kDefaultPlacement);
    engine::ButtonWidget* button = engine::FindButton(t.Engine(), "ShowVideoInter");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->Click());
    ASSERT_EQ(Video().ShowingPlacement(), adnet::VideoNetwork::kDefaultPlacement);
    // The video is watched to its end, yet on the default placement that counts as an
    // interstitial, so the panel must not hear of a reward.
    Video().EndShow(adnet::VideoNetwork::kDefaultPlacement, true);
    t.Step();
    EXPECT_EQ(Lines("Done Rewarded On in Testing"), 0);

    // The order matters: the banner buttons come before DestroyAllBanners, so the empty left
    // banner checked afterwards shows that the destroy button worked.
    for (const char* handler :
         {"ShowBannerLeft", "ShowBannerRight", "ShowBannerCenter", "ShowLeftAndRightBanner",
          "DestroyAllBanners", "ShowPrimaryInterstital", "ShowSecondaryInterstitial",
          "ShowPrimaryRewardedAd", "ShowSecondaryRewardedAd", "ShowVideoRewarded", "QuitGame"}) {
        SCOPED_TRACE(handler);
        engine::ButtonWidget* b = engine::FindButton(t.Engine(), handler);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->Click());
    }
    EXPECT_FALSE(t.Log().Contains("has no operation"));
    EXPECT_TRUE(facade->leftTopBannerScript->bannerViewLeftTop() == std::nullopt)
        << "DestroyAllBanners ran after the left banner was asked for";
    // Quitting is only requested, not carried out on the spot, which is why the test can go on to
    // check it after the click.
    EXPECT_TRUE(t->App().QuitRequested());
}

} // namespace

namespace {

// A facade whose providers are not wired logs each missing one and plays on.
TEST(FacadeWithoutProvidersTest, MissingProvidersAreLoggedAndTheirStepsSkipped) {
    testing_support::TestEngine t;
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    engine::SceneObject& object = t->CreateObject("AdManager");
    IAdManager& facade = object.Add<IAdManager>();
    PrimaryInterstitial& inter = object.Add<PrimaryInterstitial>();
    PrimaryRewardedAd& rewarded = object.Add<PrimaryRewardedAd>();
    // The interstitial is the one provider wired to the facade. The rewarded component sits on the
    // same object but is not assigned, so being on the object is not enough to be used.
    facade.primaryInterstitial = inter;
    rewarded.RequestRewardBasedVideo(); // before it started: no video yet
    EXPECT_TRUE(t.Log().Contains("RequestRewardBasedVideo: the component has not started yet"));
    // The components start in this frame, and the facade then names each provider it lacks. The
    // call above had to come earlier to meet a component that has not started.
    t.Step();
    EXPECT_TRUE(t.Log().Contains("provider 'videoAds' is not set"));
    EXPECT_FALSE(t.Log().Contains("provider 'primaryInterstitial' is not set"));
    EXPECT_EQ(t.Log().Count("advertising facade: provider 'leftTopBannerScript' is not set; "
                            "its steps are skipped"),
              1u);
    // The first and third calls go to providers that are not set and must return without touching
    // them; the second reaches the wired interstitial before its first load at 4 s.
    facade.ShowLeftAndRightBanners();
    facade.ShowPrimaryInterstitial();
    facade.ShowVideoNetworkRewarded();
    inter.ShowPrimaryInterstitial(); // no interstitial yet
    EXPECT_EQ(t.Log().Count("Is Inter Null    "), 1u);
    t.Advance(6);

    engine::SceneObject& native = t->CreateObject("NativeAd");
    facade.currentNativeAd = native;
    facade.DestroyPrimaryNativeAd();
    EXPECT_TRUE(native.IsDestroyed());
    facade.DestroyPrimaryNativeAd(); // nothing left to destroy
    // Two lines for two calls, though only the first had an ad to destroy: the line records the
    // request and not a destruction.
    EXPECT_EQ(t.Log().Count("Destroying Native Ad"), 2u);
}

} // namespace
