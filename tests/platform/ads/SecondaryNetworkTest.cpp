// The secondary network's objects: they report only while registered with a scene object that
// exists and until they are disposed; a banner is placed at the top, the bottom or an offset and
// logs one impression per load once on screen; a rewarded video watched to its end is validated
// by the server before it closes.
#include "tests/platform/ads/NetworkFixture.h"

namespace {

using adnet::SecondaryBannerView;
using adnet_testing::Automatic;
using adnet_testing::Counter;
using adnet_testing::NetworkFixture;

struct SecondaryNetworkTest : NetworkFixture {};

TEST_F(SecondaryNetworkTest, AnObjectReportsOnlyWhileItsHostExistsAndUntilDisposed) {
    Use(adnet::NetworkPolicy::Manual());
    engine::SceneObject& host = t->CreateObject("host");
    adnet::SecondaryFullScreenAd unregistered("placement");
    adnet::SecondaryFullScreenAd hosted("placement");
    adnet::SecondaryFullScreenAd disposed("placement");
    hosted.RegisterWith(host);
    Counter a, b, c;
    a.Watch(unregistered.Loaded());
    b.Watch(hosted.Loaded());
    c.Watch(disposed.Loaded());
    for (const auto& ad : {unregistered, hosted, disposed})
        ad.ReportLoaded();
    disposed.Dispose(); // after the report was made, before it arrives
    t.Step();
    EXPECT_EQ(a.count, 1);
    EXPECT_EQ(b.count, 1);
    EXPECT_EQ(c.count, 0);
    EXPECT_TRUE(hosted.IsValid());
    EXPECT_FALSE(disposed.IsValid());

    hosted.ReportLoaded();
    t->Destroy(host);
    t.Step();
    EXPECT_EQ(b.count, 1) << "the host is gone";
}

TEST_F(SecondaryNetworkTest, ABannerIsPlacedWhereItWasLastShownAndLogsOneImpressionPerLoad) {
    Use(Automatic());
    EXPECT_EQ(SecondaryBannerView::AllSizes().size(), 3u);
    EXPECT_EQ(SecondaryBannerView::HeightOf(SecondaryBannerView::Size::Strip50), 50);
    SecondaryBannerView banner("placement", SecondaryBannerView::Size::Strip50);
    Counter impressions;
    impressions.Watch(banner.LoggingImpression());
    banner.Show(0, 100); // before it loaded: placed, not yet on screen
    EXPECT_FALSE(banner.IsOnScreen());
    banner.Load();
    t.Advance(1.1);
    EXPECT_TRUE(banner.IsOnScreen());
    EXPECT_EQ(impressions.count, 1);
    const auto placed = banner.GetPlacement();
    EXPECT_EQ(placed.position, SecondaryBannerView::Position::Custom);
    EXPECT_DOUBLE_EQ(placed.y, 100);

    banner.Show(SecondaryBannerView::Position::Bottom);
    t.Step();
    EXPECT_EQ(banner.GetPlacement().position, SecondaryBannerView::Position::Bottom);
    EXPECT_EQ(impressions.count, 1) << "moving it is no new impression";
    banner.Load();
    t.Advance(1.1);
    EXPECT_EQ(impressions.count, 2);
}

TEST_F(SecondaryNetworkTest, ARewardedVideoWatchedToItsEndIsValidatedThenClosed) {
    Use(Automatic());
    adnet::SecondaryRewardedVideo video("placement");
    std::vector<std::string> reports;
    video.LoggingImpression().Subscribe([&] { reports.push_back("impression"); });
    video.ServerValidated().Subscribe([&] { reports.push_back("validated"); });
    video.Closed().Subscribe([&] { reports.push_back("closed"); });
    video.Load();
    t.Advance(1.1);
    video.Show();
    t.Step();
    EXPECT_EQ(reports, std::vector<std::string>{"impression"});
    t.Advance(4.1);
    EXPECT_EQ(reports, (std::vector<std::string>{"impression", "validated", "closed"}));
    EXPECT_FALSE(video.IsValid()) << "spent until it loads again";
}

TEST_F(SecondaryNetworkTest, TheNetworkListsTheObjectsSomeoneStillHolds) {
    adnet::SecondaryRewardedVideo kept("placement");
    { adnet::SecondaryRewardedVideo dropped("placement"); }
    adnet::SecondaryFullScreenAd interstitial("placement");
    const auto videos = Secondary().RewardedVideos();
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(videos[0], kept);
    EXPECT_EQ(Secondary().FullScreenAds().size(), 1u);
    EXPECT_TRUE(Secondary().Banners().empty());
}

} // namespace
