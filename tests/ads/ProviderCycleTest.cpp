// The providers' own load cycles, driven through the networks: first loads at 4, 7, 10 and 13 s;
// the primary interstitial's retry every 3 s with at most one pending and its reload 3 s after a
// close; the secondary ones' reload at once after a close; two loads in flight with the older
// object's reports still arriving; the video network's finish results.
#include "ads/ShowInterOnEnable.h"
#include "tests/ads/AdsFixture.h"

#include <functional>

namespace {

using ads_testing::AdsFixture;
using ads_testing::Automatic;
using ads_testing::Raises;

// The whole line the primary interstitial logs for a failed load, with the network's reason at its
// end. Tests count it, so handler text and constant must change together.
const std::string kNoFill = "HandleFailedToReceiveAd event received with message: No fill";

// Adds nothing to the base fixture; the derived name gives these tests their own suite, beside
// OfflineTest and FilledTest, which differ in the network policy they hand to the base.
struct ProviderCycleTest : AdsFixture {};

// The providers started in the first frame (0.02 s); the secondary video counts from its
// enabling, when the object was made (0 s).
TEST_F(ProviderCycleTest, FirstLoadsComeAt4And7And10And13Seconds) {
    struct Case {
        double due;
        std::function<bool()> started;
        const char* what;
    };
    // The rows must stay in rising order of due time, because the loop below moves one clock
    // forward and cannot go back. The primary rewarded row compares the load state instead of
    // asking for a value: that video object exists from the provider's start, so its presence
    // would prove nothing about a load.
    const Case cases[] = {
        {4.02, [&] { return PrimaryInter().interstitial.has_value(); }, "primary interstitial"},
        {7.02, [&] { return SecondaryInter().interstitialAd.has_value(); },
         "secondary interstitial"},
        {10.02,
         [&] { return PrimaryRewarded().rewardBasedVideo->State() == adnet::LoadState::Loading; },
         "primary rewarded"},
        {13.0, [&] { return SecondaryRewarded().rewardedVideoAd.has_value(); },
         "secondary rewarded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops one 0.02 s frame short of the due time, so the next step is the exact frame under
        // test. For the first row that is 4.00 s, then 4.02 s, which is the start at 0.02 s plus
        // the wait of 4 s.
        AdvanceTo(c.due - 0.02);
        EXPECT_FALSE(c.started()) << "just before";
        t.Step();
        EXPECT_TRUE(c.started()) << "at " << c.due << " s";
    }
}

TEST_F(ProviderCycleTest, WhilePausedTheFirstLoadsWait) {
    t->Time().SetTimeScale(0);
    // Twenty seconds would cover every first load, the last being due at 13 s, so an empty
    // provider here shows that the waits count scaled time. Once the scale is 1 again, four
    // seconds suffice for the earliest load.
    t.Advance(20);
    EXPECT_FALSE(PrimaryInter().interstitial.has_value());
    EXPECT_FALSE(SecondaryRewarded().rewardedVideoAd.has_value());
    t->Time().SetTimeScale(1);
    t.Advance(4);
    EXPECT_TRUE(PrimaryInter().interstitial.has_value());
}

struct OfflineTest : AdsFixture {
    // Under this policy the network answers requests by itself, and the primary interstitial's
    // loads fail with "No fill", which keeps the retry cycle turning without any help from the
    // test.
    OfflineTest() : AdsFixture(Automatic(0.0)) {}
};

// Requests at 4.02 s; a failure is drawn 1 s later and reaches the game a frame after; the
// retry follows 3 s after that.
TEST_F(OfflineTest, ThePrimaryInterstitialRequestsAgain3SecondsAfterEachFailure) {
    AdvanceTo(5.02);
    EXPECT_EQ(Lines(kNoFill.c_str()), 0);
    t.Step();
    EXPECT_EQ(Lines(kNoFill.c_str()), 1);
    // The flag stands for a pending retry, not for a load in flight: the failure sets it, and the
    // retry clears it when it makes the new request, as checked further down.
    EXPECT_TRUE(PrimaryInter().isRequesting);
    // A copy of the handle, taken to compare identity: each request puts a new ad object in the
    // provider, so inequality with this copy means that a new request was made.
    const adnet::PrimaryFullScreenAd first = *PrimaryInter().interstitial;
    // The failure arrived at 5.04 s, so the retry is due at 8.04 s and 8.02 s is the last frame
    // before it.
    AdvanceTo(8.02);
    EXPECT_EQ(*PrimaryInter().interstitial, first) << "just before the retry";
    t.Step();
    EXPECT_NE(*PrimaryInter().interstitial, first);
    EXPECT_FALSE(PrimaryInter().isRequesting);
    // The second request went out at 8.04 s, its failure is drawn at 9.04 s and delivered a frame
    // later, at 9.06 s.
    AdvanceTo(9.06);
    EXPECT_EQ(Lines(kNoFill.c_str()), 2);
    // A full cycle takes 1 s to fail, one frame to deliver and 3 s to retry, 4.02 s in all.
    // Failures therefore arrive at 5.04, 9.06, 13.08, 17.10, 21.12, 25.14 and 29.16 s; the eighth
    // would come at 33.18 s.
    AdvanceTo(30);
    EXPECT_EQ(Lines(kNoFill.c_str()), 7) << "one line per failure, every 4 s and a frame";
}

TEST_F(ProviderCycleTest, TwoFailureReportsBeforeTheRetrySchedulesOneRetry) {
    SetPrimaryInter(false);
    PrimaryInter().interstitial->ReportFailedToLoad("again");
    t.Step();
    EXPECT_EQ(Lines("HandleFailedToReceiveAd event received with message: again"), 1);
    // Serial numbers rise by one with each ad object made, so they count requests: a second
    // scheduled retry would end at failed + 2.
    const std::uint64_t failed = PrimaryInter().interstitial->Serial();
    t.Advance(3.1); // before the provider's own first request at 4 s
    EXPECT_EQ(PrimaryInter().interstitial->Serial(), failed + 1) << "one retry, not two";
}

TEST_F(ProviderCycleTest, APrimaryInterstitialClosedIsReplaced3SecondsLater) {
    SetPrimaryInter(true);
    const adnet::PrimaryFullScreenAd shown = *PrimaryInter().interstitial;
    facade->ShowPrimaryInterstitial();
    EXPECT_EQ(Lines(("Is Inter Null    " + shown.Describe()).c_str()), 1);
    ASSERT_TRUE(shown.IsShowing());
    shown.ReportClosed();
    t.Step();
    EXPECT_EQ(Lines("HandleAdClosed event received"), 1);
    // The wait of 3 s runs from the frame that delivered the close. 2.98 s leaves it one frame
    // short, and the next step completes it.
    t.Advance(2.98);
    EXPECT_EQ(*PrimaryInter().interstitial, shown);
    t.Step();
    ASSERT_NE(*PrimaryInter().interstitial, shown);
    EXPECT_EQ(PrimaryInter().interstitial->State(), adnet::LoadState::Loading);
    // The replacement is still loading, so asking for it must have no effect; a provider that held
    // the request back would show the ad later, unasked.
    facade->ShowPrimaryInterstitial();
    EXPECT_FALSE(PrimaryInter().interstitial->IsShowing()) << "not loaded until it loads";
}

TEST_F(ProviderCycleTest, ASecondaryInterstitialClosedIsDisposedAndReloadedAtOnce) {
    // Moves beyond the providers' own first loads, so that none of them can replace the ad object
    // or add log lines in the middle of the test.
    PastFirstLoads();
    SetSecondaryInter(true);
    const adnet::SecondaryFullScreenAd shown = *SecondaryInter().interstitialAd;
    facade->ShowSecondaryInterstitial();
    ASSERT_TRUE(shown.IsShowing());
    shown.ReportClosed();
    t.Step();
    EXPECT_EQ(Lines("Interstitial ad did close."), 1);
    // Handling the close does everything in one frame: it clears the loaded flag, records the
    // close, disposes the old object and starts loading a new one. The copied handle still reaches
    // the old object, which is how its disposal can be checked.
    EXPECT_FALSE(SecondaryInter().isLoaded);
    EXPECT_TRUE(SecondaryInter().didClose);
    EXPECT_TRUE(shown.IsDisposed());
    EXPECT_NE(*SecondaryInter().interstitialAd, shown);
    EXPECT_EQ(SecondaryInter().interstitialAd->State(), adnet::LoadState::Loading);
}

TEST_F(ProviderCycleTest, AnOlderSecondaryVideosReportsStillSetAndClearTheFlags) {
    PastFirstLoads();
    SecondaryRewarded().LoadRewardedVideo();
    const adnet::SecondaryRewardedVideo older = *SecondaryRewarded().rewardedVideoAd;
    SecondaryRewarded().LoadRewardedVideo();
    EXPECT_NE(*SecondaryRewarded().rewardedVideoAd, older) << "the newer one is current";
    EXPECT_FALSE(older.IsDisposed()) << "the older one is not disposed";

    // The loaded flag belongs to the provider, not to one object: a report from either video
    // changes it. The validity in the log line is read from the current object, hence "invalid"
    // beside a flag that is true.
    older.ReportLoaded();
    t.Step();
    EXPECT_TRUE(SecondaryRewarded().isLoaded);
    EXPECT_EQ(Lines("Ad loaded and is invalid. Click show to present!"), 1)
        << "validity is the current object's, which is still loading";
    older.ReportFailedWithError("expired");
    t.Step();
    EXPECT_FALSE(SecondaryRewarded().isLoaded);
    EXPECT_EQ(Lines("RewardedVideo ad failed to load with error: expired"), 1);
}

TEST_F(ProviderCycleTest, AnActivityDestroyedWithoutACloseOnlyLogs) {
    PastFirstLoads();
    SetSecondaryInter(true);
    SetSecondaryRewarded(true);
    // No close is reported first, which is the condition for these log lines. The handlers neither
    // dispose nor reload, and the interstitial's loaded flag stays as it was.
    SecondaryInter().interstitialAd->ReportActivityDestroyed();
    SecondaryRewarded().rewardedVideoAd->ReportActivityDestroyed();
    t.Step();
    EXPECT_EQ(Lines("Interstitial activity destroyed without being closed first."), 1);
    EXPECT_EQ(Lines("Game should resume."), 1);
    EXPECT_EQ(Lines("Rewarded video activity destroyed without being closed first."), 1);
    EXPECT_EQ(Lines("Game should resume. User should not get a reward."), 1);
    EXPECT_TRUE(SecondaryInter().isLoaded) << "the flag keeps its value";
}

struct FilledTest : AdsFixture {
    // Under this policy loads succeed by themselves, so the video can go through load, show,
    // reward and reload with only the clock moving.
    FilledTest() : AdsFixture(Automatic(1.0)) {}
};

// Watched to the reward: one notification, then a load after the reward and another after the
// close. Closed before it: no notification, one load.
TEST_F(FilledTest, APrimaryVideoLoadsAgainAfterTheRewardAndAfterTheClose) {
    AdvanceTo(11.1);
    const adnet::PrimaryRewardedVideo video = *PrimaryRewarded().rewardBasedVideo;
    ASSERT_TRUE(video.IsLoaded());
    // The first load has already logged this line, so the later checks compare differences from
    // this count.
    const int loadedBefore = Lines("HandleRewardBasedVideoLoaded event received");
    Raises completed(PrimaryRewardedAd::rewardedVideoCompleted);

    facade->ShowPrimaryRewardedAd();
    t.Advance(4.1); // played to its end by the automatic policy
    EXPECT_EQ(completed.Count(), 1);
    EXPECT_EQ(Lines("Rewarded Video Ad Completed 2.5 coins"), 1);
    EXPECT_EQ(Lines("HandleRewardBasedVideoClosed event received"), 1);
    t.Advance(1.1);
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received") - loadedBefore, 2);

    // The copy taken at the start still works here because the primary video is loaded again in
    // place; the secondary network's provider makes a new object for each load.
    video.Show();
    video.EndShow(false);
    t.Advance(1.1);
    EXPECT_EQ(completed.Count(), 1) << "closed before the reward";
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received") - loadedBefore, 3);
}

// Closed right after it started, past its impression: no reward report, so nothing is paid;
// watched to its end, the validation pays once.
TEST_F(ProviderCycleTest, ASecondaryVideoPaysOnItsRewardReportNotOnItsImpression) {
    PastFirstLoads();
    SetSecondaryRewarded(true);
    Raises completed(SecondaryRewardedAd::OnRewardedAdCompletedEvent);
    const adnet::SecondaryRewardedVideo video = *SecondaryRewarded().rewardedVideoAd;
    facade->ShowSecondaryRewardedAd();
    // Reports are only queued here and reach the provider in the next step, so impression and
    // close are handled in the same frame.
    video.ReportImpression();
    video.ReportClosed();
    t.Step();
    EXPECT_EQ(completed.Count(), 0);
    EXPECT_EQ(Lines("RewardedVideo ad logged impression."), 1);
    EXPECT_TRUE(video.IsDisposed());
    ASSERT_NE(*SecondaryRewarded().rewardedVideoAd, video);
    EXPECT_FALSE(SecondaryRewarded().isLoaded);
    // The handle must be fetched again: the close has disposed the first video and put a new one
    // in the provider.
    const adnet::SecondaryRewardedVideo next = *SecondaryRewarded().rewardedVideoAd;
    next.ReportLoaded();
    t.Step();
    EXPECT_TRUE(SecondaryRewarded().isLoaded);

    facade->ShowSecondaryRewardedAd();
    next.ReportImpression();
    next.ReportServerValidated();
    next.ReportClosed();
    t.Step();
    EXPECT_EQ(completed.Count(), 1);
}

TEST_F(ProviderCycleTest, TheSecondaryVideoLoads13SecondsAfterEachShowingOfItsObject) {
    PastFirstLoads();
    const int loads = Lines("Loading rewardedVideo ad...");
    // Hiding and showing the object restarts the wait of 13 s from this moment: at 12.98 s nothing
    // has loaded, and the next frame makes it 13 s.
    facade->Object().SetActive(false);
    facade->Object().SetActive(true);
    t.Advance(12.98);
    EXPECT_EQ(Lines("Loading rewardedVideo ad..."), loads);
    t.Step();
    EXPECT_EQ(Lines("Loading rewardedVideo ad..."), loads + 1);
}

TEST_F(ProviderCycleTest, TheVideoNetworksFinishResults) {
    using Result = adnet::VideoNetwork::ShowResult;
    struct Case {
        const char* placement;
        Result result;
        int raised;
        int warnings;
    };
    const Case cases[] = {
        {IVideoAds::kRewardedPlacement, Result::Finished, 1, 0},
        {adnet::VideoNetwork::kDefaultPlacement, Result::Finished, 0, 0}, // an interstitial
        {IVideoAds::kRewardedPlacement, Result::Skipped, 0, 0},
        {IVideoAds::kRewardedPlacement, Result::Failed, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + std::string(adnet::ShowResultName(c.result)));
        Raises raised(IVideoAds::OnRewardedAdCompleteEvent);
        // Remembers the log's length, because the cases that expect neither an event nor a warning
        // must not write any line at all.
        const std::size_t lines = t.Log().Lines().size();
        Video().ReportFinish(c.placement, c.result);
        t.Step();
        EXPECT_EQ(raised.Count(), c.raised);
        // This counts over the whole test's log, not per case. It holds because the failed case
        // comes last; a case added after it would still see its warning and would need a
        // difference instead.
        EXPECT_EQ(Lines("The ad did not finish due to an error."), c.warnings);
        if (c.raised == 0 && c.warnings == 0) {
            EXPECT_EQ(t.Log().Lines().size(), lines);
        }
    }
}

TEST_F(ProviderCycleTest, TheVideoProviderShowsOnlyAReadyPlacement) {
    facade->videoAds->ShowRewardedVideo();
    EXPECT_EQ(Lines("Rewarded video is not ready at the moment! Please try again later!"), 1);
    EXPECT_FALSE(Video().ShowingPlacement());
    SetVideoReady(IVideoAds::kRewardedPlacement);
    facade->videoAds->ShowRewardedVideo();
    EXPECT_EQ(Video().ShowingPlacement(), IVideoAds::kRewardedPlacement);
}

TEST_F(ProviderCycleTest, ShowInterOnEnableAsksEachTimeItsPanelIsShown) {
    PastFirstLoads();
    SetSecondaryInter(false);
    engine::SceneObject& panel = t->CreateObject("PausePanel");
    // The panel is hidden before the component is added, so the component cannot be enabled before
    // its network has been chosen.
    panel.SetActive(false);
    panel.Add<ShowInterOnEnable>().AdNetwork = ShowInterOnEnable::Networks::Secondary;
    const int loads = Lines("Loading interstitial ad...");
    // Each showing finds no loaded interstitial and schedules its own load 5 s later. The three
    // requests fall in the same frame and are not merged, hence three loads.
    for (int i = 0; i < 3; ++i) {
        panel.SetActive(true);
        panel.SetActive(false);
    }
    t.Advance(5.02);
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads + 3) << "three delayed loads";
}

TEST(ShowInterOnEnableAloneTest, WithoutAFacadeNothingHappens) {
    testing_support::TestEngine t;
    t->CreateObject("PausePanel").Add<ShowInterOnEnable>().AdNetwork =
        ShowInterOnEnable::Networks::VideoNetwork;
    // Six seconds outlast the 5 s delay of a load, so a load scheduled without a facade would have
    // shown up in the log.
    t.Advance(6);
    EXPECT_TRUE(t.Log().Lines().empty());
    EXPECT_EQ(adnet::NetworkHost::Find(), nullptr) << "no network was even placed";
}

} // namespace
