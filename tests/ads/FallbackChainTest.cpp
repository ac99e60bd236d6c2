// The facade's fall-back chains, for every combination of loaded and ready networks: what is
// shown, which loads start, and whether the delayed LoadSecondaryInter is scheduled; and that
// the delay counts game time.
#include "tests/ads/AdsFixture.h"

namespace {

using ads_testing::AdsFixture;
using ads_testing::Raises;

// Table-driven checks find out which network ends up showing when the facade is asked for an ad.
// Each row names an operation, the state of the three networks and the expected outcome; the loop
// sets up that state, makes the call through a member pointer and asks the networks what is
// showing. Network state carries over between rows, so a round starts with fresh ads and ends by
// closing what is up. Interstitial loads are counted by log lines, rewarded loads by load state
// and serial. The other tests cover repeated requests and the clock of the delay.
enum class Shown { None, Primary, Secondary, Video };

const char* ShownName(Shown s) {
    switch (s) {
    case Shown::None:
        return "none";
    case Shown::Primary:
        return "primary";
    case Shown::Secondary:
        return "secondary";
    case Shown::Video:
        return "video";
    }
    return "?";
}

// The braces in the tables fill these in this order: {0, 1, 1} means that the primary failed to
// load while the secondary and the video network are ready.
struct Networks {
    bool primary, secondary, video;
};

constexpr const char* kNotReady =
    "Interstitial ad not ready at the moment! Please try again later!";

struct InterstitialCase {
    void (IAdManager::*operation)();
    const char* name;
    Networks loaded;
    Shown shown;
    // True when the call must lead to one secondary load 5 s of game time later; false when there
    // must be none.
    bool secondaryLoadScheduled;
    bool notReadyLogged;
};

struct FallbackChainTest : AdsFixture {
    // Runs past the providers' own first loads, so that those add neither log lines nor new ads to
    // the windows the tests count in.
    FallbackChainTest() { PastFirstLoads(); }

    // Returns the first showing ad in the order primary, secondary, video, so a second one on
    // screen at the same time would not appear in the result.
    Shown ShownInterstitial() {
        if (PrimaryInter().interstitial && PrimaryInter().interstitial->IsShowing())
            return Shown::Primary;
        if (SecondaryInter().interstitialAd && SecondaryInter().interstitialAd->IsShowing())
            return Shown::Secondary;
        // The placement tells an interstitial of the video network from its rewarded video.
        if (Video().ShowingPlacement() == adnet::VideoNetwork::kDefaultPlacement)
            return Shown::Video;
        return Shown::None;
    }
    Shown ShownRewarded() {
        if (PrimaryRewarded().rewardBasedVideo->IsShowing()) return Shown::Primary;
        if (SecondaryRewarded().rewardedVideoAd && SecondaryRewarded().rewardedVideoAd->IsShowing())
            return Shown::Secondary;
        if (Video().ShowingPlacement() == IVideoAds::kRewardedPlacement) return Shown::Video;
        return Shown::None;
    }
};

TEST_F(FallbackChainTest, InterstitialChains) {
    using M = IAdManager;
    const InterstitialCase cases[] = {
        // ShowPrimaryInterstitial: primary, secondary, then the video network.
        {&M::ShowPrimaryInterstitial, "primary", {1, 1, 1}, Shown::Primary, false, false},
        {&M::ShowPrimaryInterstitial, "primary", {0, 1, 1}, Shown::Secondary, false, false},
        {&M::ShowPrimaryInterstitial, "primary", {0, 0, 1}, Shown::Video, true, false},
        {&M::ShowPrimaryInterstitial, "primary", {0, 0, 0}, Shown::None, true, true},
        {&M::ShowPrimaryInterstitial, "primary", {1, 0, 0}, Shown::Primary, false, false},
        // ShowSecondaryInterstitial: secondary; else schedule, then primary, then video.
        {&M::ShowSecondaryInterstitial, "secondary", {1, 1, 1}, Shown::Secondary, false, false},
        {&M::ShowSecondaryInterstitial, "secondary", {1, 0, 1}, Shown::Primary, true, false},
        {&M::ShowSecondaryInterstitial, "secondary", {0, 0, 1}, Shown::Video, true, false},
        {&M::ShowSecondaryInterstitial, "secondary", {0, 0, 0}, Shown::None, true, true},
        {&M::ShowSecondaryInterstitial, "secondary", {0, 1, 0}, Shown::Secondary, false, false},
        // ShowVideoNetworkInterstitial: video, primary, secondary; else only the schedule.
        {&M::ShowVideoNetworkInterstitial, "video", {1, 1, 1}, Shown::Video, false, false},
        {&M::ShowVideoNetworkInterstitial, "video", {1, 1, 0}, Shown::Primary, false, false},
        {&M::ShowVideoNetworkInterstitial, "video", {0, 1, 0}, Shown::Secondary, false, false},
        {&M::ShowVideoNetworkInterstitial, "video", {0, 0, 0}, Shown::None, true, false},
        {&M::ShowVideoNetworkInterstitial, "video", {0, 0, 1}, Shown::Video, false, false},
    };
    for (const InterstitialCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with primary " + std::to_string(c.loaded.primary) +
                     ", secondary " + std::to_string(c.loaded.secondary) + ", video " +
                     std::to_string(c.loaded.video));
        // Fresh ads for each case; no report is pending from the last one.
        PrimaryInter().RequestInterstitial();
        SecondaryInter().LoadInterstitial();
        SetPrimaryInter(c.loaded.primary);
        SetSecondaryInter(c.loaded.secondary);
        if (c.loaded.video) {
            SetVideoReady(adnet::VideoNetwork::kDefaultPlacement);
        } else if (Video().IsReady()) {
            // Fresh requests reset the other two networks, but a ready video placement stays ready
            // until it is shown, so a row that needs it absent has to use it up.
            Video().Show(); // spend it
            Video().EndShow(adnet::VideoNetwork::kDefaultPlacement, false);
            t.Step();
        }
        // Each request makes an ad with a new serial, so an unchanged serial after the call proves
        // that none was made.
        const std::uint64_t primarySerial = PrimaryInter().interstitial->Serial();
        // Counted after the set-up, whose own loads must not enter the difference.
        const int loadsBefore = Lines("Loading interstitial ad...");
        const int notReadyBefore = Lines(kNotReady);

        (facade->*c.operation)();
        EXPECT_STREQ(ShownName(ShownInterstitial()), ShownName(c.shown));
        EXPECT_EQ(Lines(kNotReady) - notReadyBefore, c.notReadyLogged ? 1 : 0);
        EXPECT_EQ(PrimaryInter().interstitial->Serial(), primarySerial)
            << "the chains never load the primary interstitial (it retries by itself)";
        // Stops just short of the 5 s delay; the single step after the first check crosses it, so
        // a load that is too early or too late fails.
        t.Advance(4.98);
        EXPECT_EQ(Lines("Loading interstitial ad..."), loadsBefore) << "nothing before 5 s";
        t.Step();
        EXPECT_EQ(Lines("Loading interstitial ad...") - loadsBefore,
                  c.secondaryLoadScheduled ? 1 : 0);
        // Close what is up so the next case starts clean.
        if (c.shown == Shown::Video) Video().EndShow(adnet::VideoNetwork::kDefaultPlacement, false);
        // Primary and secondary shows are not ended here: the next row's fresh requests replace
        // those ads.
        t.Step();
    }
}

struct RewardedCase {
    void (IAdManager::*operation)();
    const char* name;
    Networks loaded;
    Shown shown;
    // Both flags are checked right after the call, without advancing time, because rewarded loads
    // are not delayed.
    bool primaryLoadStarted;
    bool secondaryLoadStarted;
};

TEST_F(FallbackChainTest, RewardedChainsStartLoadsAtOnceAndRaiseNothing) {
    using M = IAdManager;
    // A load is expected just for a primary or secondary that was tried before the network that
    // shows and found empty. For ShowVideoNetworkRewarded with {0, 1, 0} the primary is tried and
    // reloaded, then the secondary shows and needs no load.
    const RewardedCase cases[] = {
        {&M::ShowPrimaryRewardedAd, "primary", {1, 1, 1}, Shown::Primary, false, false},
        {&M::ShowPrimaryRewardedAd, "primary", {0, 1, 1}, Shown::Secondary, true, false},
        {&M::ShowPrimaryRewardedAd, "primary", {0, 0, 1}, Shown::Video, true, true},
        {&M::ShowPrimaryRewardedAd, "primary", {0, 0, 0}, Shown::None, true, true},
        {&M::ShowSecondaryRewardedAd, "secondary", {1, 1, 1}, Shown::Secondary, false, false},
        {&M::ShowSecondaryRewardedAd, "secondary", {1, 0, 1}, Shown::Primary, false, true},
        {&M::ShowSecondaryRewardedAd, "secondary", {0, 0, 1}, Shown::Video, true, true},
        {&M::ShowSecondaryRewardedAd, "secondary", {0, 0, 0}, Shown::None, true, true},
        {&M::ShowVideoNetworkRewarded, "video", {1, 1, 1}, Shown::Video, false, false},
        {&M::ShowVideoNetworkRewarded, "video", {1, 1, 0}, Shown::Primary, false, false},
        {&M::ShowVideoNetworkRewarded, "video", {0, 1, 0}, Shown::Secondary, true, false},
        {&M::ShowVideoNetworkRewarded, "video", {0, 0, 0}, Shown::None, true, true},
    };
    Raises completions(IAdManager::OnRewardedAdCompleteEvent);
    for (const RewardedCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with primary " + std::to_string(c.loaded.primary) +
                     ", secondary " + std::to_string(c.loaded.secondary) + ", video " +
                     std::to_string(c.loaded.video));
        SecondaryRewarded().LoadRewardedVideo(); // a fresh object for each case
        SetPrimaryRewarded(c.loaded.primary);
        SetSecondaryRewarded(c.loaded.secondary);
        // No else branch is needed here, since the end of each round uses up the rewarded
        // placement.
        if (c.loaded.video) SetVideoReady(IVideoAds::kRewardedPlacement);
        const std::uint64_t secondarySerial = SecondaryRewarded().rewardedVideoAd->Serial();

        (facade->*c.operation)();
        EXPECT_STREQ(ShownName(ShownRewarded()), ShownName(c.shown));
        EXPECT_EQ(PrimaryRewarded().rewardBasedVideo->State() == adnet::LoadState::Loading,
                  c.primaryLoadStarted)
            << "a not-loaded primary video was failed; loading means a new request";
        // A secondary load replaces the ad object, so a changed serial means that a load began.
        EXPECT_EQ(SecondaryRewarded().rewardedVideoAd->Serial() != secondarySerial,
                  c.secondaryLoadStarted);
        if (c.secondaryLoadStarted) {
            EXPECT_FALSE(SecondaryRewarded().isLoaded);
        }
        // End what is up and spend the video placement so the next case starts clean.
        if (PrimaryRewarded().rewardBasedVideo->IsShowing())
            PrimaryRewarded().rewardBasedVideo->EndShow(false);
        if (SecondaryRewarded().rewardedVideoAd->IsShowing())
            SecondaryRewarded().rewardedVideoAd->EndShow(false);
        if (Video().IsReady(IVideoAds::kRewardedPlacement))
            Video().Show(IVideoAds::kRewardedPlacement);
        // Ends either the row's own video show or the one started just above to use up the
        // placement. Passing false ends it without a reward, which the zero count after the loop
        // relies on.
        if (Video().ShowingPlacement()) Video().EndShow(*Video().ShowingPlacement(), false);
        t.Step();
    }
    EXPECT_EQ(completions.Count(), 0) << "a show is no completion";
}

// Yes tapped three times in one frame: each tap used to start the next network's video over
// the first, and each paid a revive.
TEST_F(FallbackChainTest, NoRewardedVideoStartsWhileAVideoIsOnScreen) {
    using M = IAdManager;
    for (void (M::*again)() :
         {&M::ShowVideoNetworkRewarded, &M::ShowPrimaryRewardedAd, &M::ShowSecondaryRewardedAd}) {
        SecondaryRewarded().LoadRewardedVideo();
        SetPrimaryRewarded(true);
        SetSecondaryRewarded(true);
        SetVideoReady(IVideoAds::kRewardedPlacement);
        Raises completions(IAdManager::OnRewardedAdCompleteEvent);
        facade->ShowVideoNetworkRewarded();
        ASSERT_STREQ(ShownName(ShownRewarded()), ShownName(Shown::Video));
        (facade->*again)();
        (facade->*again)();
        EXPECT_FALSE(PrimaryRewarded().rewardBasedVideo->IsShowing());
        EXPECT_FALSE(SecondaryRewarded().rewardedVideoAd->IsShowing());
        EXPECT_TRUE(SecondaryRewarded().isLoaded) << "nor was a load started over the shown one";
        // Ending with true rewards the one show: three requests, one completion.
        Video().EndShow(IVideoAds::kRewardedPlacement, true);
        t.Step();
        EXPECT_EQ(completions.Count(), 1);
        EXPECT_FALSE(facade->VideoOnScreen());
    }
}

TEST_F(FallbackChainTest, TheDelayedSecondaryLoadStandsStillWhileTheGameIsPaused) {
    SetPrimaryInter(true);
    SetSecondaryInter(false);
    // Paused before the request, so the delay starts with game time already standing still.
    t->Time().SetTimeScale(0);
    facade->ShowSecondaryInterstitial();
    EXPECT_TRUE(PrimaryInter().interstitial->IsShowing()) << "the primary fills in";
    const int loads = Lines("Loading interstitial ad...");
    t.Advance(60);
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads);
    t->Time().SetTimeScale(1);
    // None of the 60 s of wall time counted, so the full 5 s still have to run after the pause.
    t.Advance(4.98);
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads);
    t.Step();
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads + 1);
}

TEST_F(FallbackChainTest, TwoRequestsScheduleTwoLoadsAndAnAlreadyLoadedSecondaryIsKept) {
    // The primary was never reported loaded and no video is ready, so both calls below run to the
    // end of the chain and schedule a load.
    SetSecondaryInter(false);
    facade->ShowVideoNetworkInterstitial();
    facade->ShowVideoNetworkInterstitial();
    const int loads = Lines("Loading interstitial ad...");
    t.Advance(5);
    // The two delays are not merged: each call brings a load of its own.
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads + 2);

    SetSecondaryInter(true);
    facade->ShowVideoNetworkInterstitial(); // shows the secondary, schedules nothing
    // Reported loaded again after the show, so that LoadSecondaryInter meets a loaded ad.
    SetSecondaryInter(true);
    facade->LoadSecondaryInter();
    EXPECT_EQ(Lines("Loading interstitial ad..."), loads + 2) << "loaded: nothing to do";
    facade->LoadPrimaryInter();
    facade->LoadPrimaryInter();
    EXPECT_EQ(adnet::PrimaryNetwork::Current().FullScreenAds().back(), *PrimaryInter().interstitial)
        << "each request makes a new current interstitial";
}

} // namespace
