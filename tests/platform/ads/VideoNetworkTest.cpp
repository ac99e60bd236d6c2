// The video network keeps its placements ready by itself once initialised: each loads after the
// latency, tries again after the retry time when it does not fill, and reloads after it was
// shown. Listeners hear readiness, errors, starts and finishes; a gone listener hears nothing.
#include "tests/platform/ads/NetworkFixture.h"

namespace {

using adnet::VideoNetwork;
using adnet_testing::Automatic;
using adnet_testing::NetworkFixture;

struct Heard : engine::ComponentOf<Heard>, VideoNetwork::Listener {
    std::vector<std::string> lines;
    void OnVideoAdReady(const std::string& id) override { lines.push_back("ready " + id); }
    void OnVideoAdDidError(const std::string& message) override {
        lines.push_back("error " + message);
    }
    void OnVideoAdDidStart(const std::string& id) override { lines.push_back("start " + id); }
    void OnVideoAdDidFinish(const std::string& id, VideoNetwork::ShowResult result) override {
        lines.push_back("finish " + id + " " + std::string(adnet::ShowResultName(result)));
    }
};

struct VideoNetworkTest : NetworkFixture {
    Heard& heard = t->CreateObject("listener").Add<Heard>();
    VideoNetworkTest() { Video().AddListener(heard); }
};

TEST_F(VideoNetworkTest, PlacementsLoadByThemselvesOnceInitialised) {
    Use(Automatic());
    EXPECT_EQ(Video().PlacementIds(),
              (std::vector<std::string>{VideoNetwork::kDefaultPlacement, "rewardedVideo"}));
    t.Advance(5);
    EXPECT_TRUE(heard.lines.empty()) << "nothing loads before the network is initialised";
    Video().Initialise("0000000", false);
    EXPECT_EQ(Video().GameId(), "0000000");
    EXPECT_FALSE(Video().IsTestMode());
    t.Advance(1.04);
    EXPECT_TRUE(Video().IsReady());
    EXPECT_TRUE(Video().IsReady("rewardedVideo"));
    EXPECT_FALSE(Video().IsReady("unknown"));
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"ready defaultVideo", "ready rewardedVideo"}));
}

TEST_F(VideoNetworkTest, AShownPlacementFinishesAfterTheShowTimeAndReloads) {
    Use(Automatic());
    Video().Initialise("0000000", false);
    t.Advance(1.04);
    heard.lines.clear();
    Video().Show("rewardedVideo");
    EXPECT_FALSE(Video().IsReady("rewardedVideo"));
    EXPECT_EQ(Video().ShowingPlacement(), "rewardedVideo");
    t.Advance(4.02);
    EXPECT_EQ(heard.lines,
              (std::vector<std::string>{"start rewardedVideo", "finish rewardedVideo finished"}));
    EXPECT_EQ(Video().ShowingPlacement(), std::nullopt);
    t.Advance(1.04);
    EXPECT_TRUE(Video().IsReady("rewardedVideo"));
}

// Each try takes the 1 s latency and the next starts 10 s after a miss: misses arrive a frame
// after 1 s, 12 s, 23 s...
TEST_F(VideoNetworkTest, AnUnfilledPlacementTriesAgainAfterTheRetryTime) {
    Use(Automatic(0.0));
    Video().Initialise("0000000", true);
    EXPECT_TRUE(Video().IsTestMode());
    t.Advance(1.02);
    ASSERT_EQ(heard.lines.size(), 2u);
    EXPECT_EQ(heard.lines[0], "error placement 'defaultVideo' has no fill");
    t.Advance(10.98); // 12.00 s: the second miss is due and handed over
    EXPECT_EQ(heard.lines.size(), 2u);
    t.Step();
    EXPECT_EQ(heard.lines.size(), 4u);
    EXPECT_FALSE(Video().IsReady());
}

TEST_F(VideoNetworkTest, ANotReadyShowFinishesFailedAndAGoneListenerHearsNothing) {
    Use(adnet::NetworkPolicy::Manual());
    Heard& gone = t->CreateObject("gone").Add<Heard>();
    Video().AddListener(gone);
    Video().Show("rewardedVideo");
    t->Destroy(gone.Object());
    t.Step();
    EXPECT_EQ(heard.lines, std::vector<std::string>{"finish rewardedVideo failed"});
    Video().RemoveListener(heard);
    Video().ReportReady("rewardedVideo");
    t.Step();
    EXPECT_EQ(heard.lines.size(), 1u);
    EXPECT_TRUE(Video().IsReady("rewardedVideo"));
    EXPECT_EQ(Video().ListenerCount(), 1u) << "the gone one stays listed but is skipped";
}

} // namespace
