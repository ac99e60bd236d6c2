// The primary network's objects: banners as screen state, an interstitial shown once per load
// and closed by itself after the show time, the one shared rewarded video and its reward, and
// reports that outlive the game's reference but not the game's listener.
#include "tests/platform/ads/NetworkFixture.h"

namespace {

using adnet::LoadState;
using adnet::PrimaryBannerView;
using adnet_testing::Automatic;
using adnet_testing::Counter;
using adnet_testing::NetworkFixture;

const adnet::LoadOptions kOptions = adnet::LoadOptions::Builder().Build();

struct PrimaryNetworkTest : NetworkFixture {};

TEST_F(PrimaryNetworkTest, ABannerIsOnScreenOnceLoadedUntilHiddenOrDestroyed) {
    Use(adnet::NetworkPolicy::Manual());
    PrimaryBannerView banner("unit", PrimaryBannerView::kRectangleSize,
                             PrimaryBannerView::Place::BottomLeft);
    banner.Load(kOptions);
    EXPECT_FALSE(banner.IsOnScreen()) << "loading";
    banner.ReportLoaded();
    t.Step();
    EXPECT_TRUE(banner.IsOnScreen());
    EXPECT_EQ(banner.GetSize(), (PrimaryBannerView::Size{300, 250}));
    EXPECT_EQ(banner.GetPlace(), PrimaryBannerView::Place::BottomLeft);
    banner.Hide();
    EXPECT_FALSE(banner.IsOnScreen());
    EXPECT_EQ(banner.State(), LoadState::Loaded) << "a hidden banner stays loaded";
    banner.Show();
    EXPECT_TRUE(banner.IsOnScreen());

    Counter closed;
    closed.Watch(banner.Closed());
    banner.ReportClosed();
    banner.Destroy();
    t.Step();
    EXPECT_FALSE(banner.IsOnScreen());
    EXPECT_EQ(closed.count, 0) << "a destroyed banner reports nothing more";
    EXPECT_NE(banner.Describe().find("300 x 250 bottom-left"), std::string::npos);
}

TEST_F(PrimaryNetworkTest, AnInterstitialOpensAtOnceAndClosesItselfAfterTheShowTime) {
    Use(Automatic());
    adnet::PrimaryFullScreenAd ad("unit");
    ad.Load(kOptions);
    t.Advance(1.04);
    ASSERT_TRUE(ad.IsLoaded());
    Counter opening, closed;
    opening.Watch(ad.Opening());
    closed.Watch(ad.Closed());

    ad.Show();
    EXPECT_FALSE(ad.IsLoaded()) << "spent by the show";
    EXPECT_TRUE(ad.IsShowing());
    EXPECT_EQ(opening.count, 0) << "not inside the call";
    t.Step();
    EXPECT_EQ(opening.count, 1);
    t.Advance(3.98); // 3.98 s after the show, counting this frame
    EXPECT_EQ(closed.count, 0);
    t.Step(2); // due at 4 s, delivered a frame later
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(ad.IsShowing());
}

TEST_F(PrimaryNetworkTest, OnlyALoadedAdIsShown) {
    Use(Automatic());
    adnet::PrimaryFullScreenAd ad("unit");
    Counter opening;
    opening.Watch(ad.Opening());
    ad.Show(); // never loaded
    ad.Load(kOptions);
    ad.Show(); // loading
    t.Step();
    EXPECT_EQ(opening.count, 0);
    EXPECT_FALSE(ad.IsShowing());
    EXPECT_TRUE(t.Log().Contains("is none: nothing is shown"));
    EXPECT_TRUE(t.Log().Contains("is loading: nothing is shown"));
}

TEST_F(PrimaryNetworkTest, TheSharedRewardedVideoReportsTheRewardOnlyWhenWatchedToTheEnd) {
    Use(adnet::NetworkPolicy::Manual());
    adnet::PrimaryRewardedVideo video = Primary().SharedRewardedVideo();
    EXPECT_EQ(video, Primary().SharedRewardedVideo());
    std::vector<std::string> reports;
    video.Rewarded().Subscribe([&](const double& amount, const std::string& type) {
        reports.push_back("reward " + std::to_string(amount) + " " + type);
    });
    video.Closed().Subscribe([&] { reports.push_back("closed"); });
    Use(Automatic()); // for the reward's amount and type

    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        reports.clear();
        video.Load(kOptions, "rewarded-unit");
        t.Advance(1.04);
        ASSERT_TRUE(video.IsLoaded());
        EXPECT_EQ(video.AdUnitId(), "rewarded-unit");
        video.Show();
        video.EndShow(watched);
        t.Step();
        const std::vector<std::string> expected =
            watched ? std::vector<std::string>{"reward 2.500000 coins", "closed"}
                    : std::vector<std::string>{"closed"};
        EXPECT_EQ(reports, expected);
        t.Advance(5);
        EXPECT_EQ(reports, expected) << "the planned end of a show already ended adds nothing";
    }
}

// The network holds an ad while its load is in flight, as a real one does: the game may drop
// its reference and the report still comes, but only to listeners that still exist.
TEST_F(PrimaryNetworkTest, AReportOutlivesTheGamesReferenceButNotAGoneListener) {
    struct Listener : engine::ComponentOf<Listener> {
        int loaded = 0;
        void OnLoaded() { ++loaded; }
    };
    Use(Automatic());
    engine::SceneObject& object = t->CreateObject("listener");
    Listener& stays = object.Add<Listener>();
    Listener& goes = t->CreateObject("gone").Add<Listener>();
    engine::Ref<Listener> staysRef(stays);
    {
        adnet::PrimaryFullScreenAd older("unit");
        older.Loaded().Subscribe<&Listener::OnLoaded>(stays);
        older.Loaded().Subscribe<&Listener::OnLoaded>(goes);
        older.Load(kOptions);
    }
    t->Destroy(goes.Object());
    t.Advance(1.1);
    EXPECT_EQ(staysRef->loaded, 1);
}

} // namespace
