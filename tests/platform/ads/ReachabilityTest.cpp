// The networks and the device's connection: offline, every load fails with that network's own
// no-connection error and nothing fills; back online, loads fill again; an ad already up stays
// up until its own end. A change of policy keeps what a network had already planned.
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/VideoNetwork.h"
#include "tests/platform/ads/NetworkFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using adnet::VideoNetwork;
using adnet_testing::Automatic;
using adnet_testing::Counter;
using adnet_testing::NetworkFixture;

// Switches the engine's reachability flag around loads and shows, then checks the error text each
// network reports and whether the ad filled. Two unlike ad classes are hidden behind one Load
// signature so that a single table can drive both, while the video network, which loads its
// placements itself, is heard through a listener component. A policy is in force before a load
// starts, because the outcome is planned under it, and the clock must pass the latency before a
// result can be read.
struct Errors : engine::ComponentOf<Errors>, VideoNetwork::Listener {
    std::vector<std::string> errors;
    int ready = 0;
    void OnVideoAdReady(const std::string&) override { ++ready; }
    void OnVideoAdDidError(const std::string& message) override { errors.push_back(message); }
    void OnVideoAdDidStart(const std::string&) override {}
    void OnVideoAdDidFinish(const std::string&, VideoNetwork::ShowResult) override {}
};

struct ReachabilityTest : NetworkFixture {
    void Online(bool reachable) { t->App().SetNetworkReachable(reachable); }
};

// Starts a load; `error` gets the failure text, the result tells whether it has filled.
using Load = std::function<std::function<bool()>(std::string& error)>;

// The ad is a local handle, yet the returned function can still ask about it: the lambda copies
// the handle, and copies share one ad's state. The error string is captured by reference, so the
// caller must keep it alive until the load has ended.
Load PrimaryLoad() {
    return [](std::string& error) {
        adnet::PrimaryFullScreenAd ad("unit");
        ad.FailedToLoad().Subscribe([&error](const std::string& e) { error = e; });
        ad.Load(adnet::LoadOptions::Builder().Build());
        return std::function<bool()>([ad] { return ad.IsLoaded(); });
    };
}

Load SecondaryLoad() {
    return [](std::string& error) {
        adnet::SecondaryFullScreenAd ad("placement");
        ad.FailedWithError().Subscribe([&error](const std::string& e) { error = e; });
        ad.Load();
        return std::function<bool()>([ad] { return ad.IsValid(); });
    };
}

TEST_F(ReachabilityTest, OfflineLoadsFailWithTheNetworksOwnErrorAndFillAgainOnceOnline) {
    const struct {
        const char* network;
        Load load;
        const char* noConnection;
    } cases[] = {
        {"primary", PrimaryLoad(), "Network Error: no internet connection"},
        {"secondary", SecondaryLoad(), "No network connection available"},
    };
    // The automatic pass ends online, so each pass goes offline again before it loads, and the
    // order of the passes does not matter.
    for (const auto& c : cases) {
        for (bool manual : {false, true}) {
            SCOPED_TRACE(std::string(c.network) + (manual ? " manual" : " automatic"));
            Use(manual ? adnet::NetworkPolicy::Manual() : Automatic());
            Online(false);
            std::string error;
            auto filled = c.load(error);
            // 1.1 s covers the 1 s latency plus the frame that delivers the report. Under the
            // manual policy this failure still comes without a Report call.
            t.Advance(1.1);
            EXPECT_EQ(error, c.noConnection);
            EXPECT_FALSE(filled());

            if (manual) continue; // the manual policy leaves every other outcome to the caller
            Online(true);
            // A fresh string, so that an empty one proves the second load reported no failure; the
            // first still holds the offline message.
            std::string again;
            auto refilled = c.load(again);
            t.Advance(1.1);
            EXPECT_TRUE(refilled());
            EXPECT_EQ(again, "");
        }
    }
}

// The load starts online and is due at 1.0 s, but the connection goes at 0.5 s. The failure seen
// at 1.1 s shows that the connection counts when the outcome falls due, not just when the load is
// asked for.
TEST_F(ReachabilityTest, AConnectionLostWhileLoadingFailsTheLoad) {
    Use(Automatic());
    std::string error;
    auto filled = PrimaryLoad()(error);
    t.Advance(0.5);
    Online(false);
    t.Advance(0.6);
    EXPECT_EQ(error, "Network Error: no internet connection");
    EXPECT_FALSE(filled());
}

TEST_F(ReachabilityTest, TheVideoNetworkErrsOfflineAndIsReadyAfterItsRetryOnceOnline) {
    Errors& heard = t->CreateObject("listener").Add<Errors>();
    Video().AddListener(heard);
    Use(Automatic());
    Online(false);
    Video().Initialise("0000000", false);
    t.Advance(1.1);
    // Stops the test here if nothing was heard, since front() on an empty vector is undefined.
    ASSERT_FALSE(heard.errors.empty());
    EXPECT_EQ(heard.errors.front(), "Internet connection not available");
    EXPECT_FALSE(Video().IsReady());
    Online(true);
    // The first try misses at 1 s, the retry starts 10 s later at 11 s and fills at 12 s; this
    // advance reaches 12.1 s, just past the delivery.
    t.Advance(11.0); // the retry, then the load's latency
    EXPECT_TRUE(Video().IsReady());
}

TEST_F(ReachabilityTest, AShownAdIsNotCutShortByALostConnection) {
    Use(Automatic());
    adnet::PrimaryFullScreenAd ad("unit");
    ad.Load(adnet::LoadOptions::Builder().Build());
    t.Advance(1.1);
    ASSERT_TRUE(ad.IsLoaded());
    Counter closed;
    closed.Watch(ad.Closed());
    ad.Show();
    Online(false);
    // 3.5 s is short of the 4 s show time, so a close seen here could only come from the lost
    // connection; the further 0.6 s makes 4.1 s and passes the planned end.
    t.Advance(3.5);
    EXPECT_TRUE(ad.IsShowing());
    EXPECT_EQ(closed.count, 0);
    t.Advance(0.6); // its own show time
    EXPECT_EQ(closed.count, 1);
}

// Three plans are pending when the policy changes. Counted from the show, the load and the video
// placements are due at 1.0 s, the change comes at 0.5 s, the first check at 1.1 s and the close
// check at 4.1 s, after the 4 s show time.
TEST_F(ReachabilityTest, APolicyChangeKeepsLoadsInFlightAndAShownAdsOwnClose) {
    Use(Automatic());
    adnet::PrimaryFullScreenAd shown("shown");
    shown.Load(adnet::LoadOptions::Builder().Build());
    t.Advance(1.1);
    ASSERT_TRUE(shown.IsLoaded());
    Counter closed;
    closed.Watch(shown.Closed());
    shown.Show();
    adnet::PrimaryFullScreenAd loading("loading");
    loading.Load(adnet::LoadOptions::Builder().Build());
    Errors& heard = t->CreateObject("listener").Add<Errors>();
    Video().AddListener(heard);
    Video().Initialise("0000000", false);

    t.Advance(0.5);
    Use(adnet::NetworkPolicy::Manual());
    t.Advance(0.6);
    EXPECT_TRUE(loading.IsLoaded()) << "the load planned before the change";
    EXPECT_GT(heard.ready, 0) << "the video placements planned before the change";
    t.Advance(3.0);
    EXPECT_EQ(closed.count, 1) << "the show's own end planned before the change";

    // What is planned from now on follows the new policy: nothing by itself.
    adnet::PrimaryFullScreenAd after("after");
    after.Load(adnet::LoadOptions::Builder().Build());
    // Twice the automatic latency, so a load still planned by the old policy would have ended by
    // now.
    t.Advance(2.0);
    EXPECT_EQ(after.State(), adnet::LoadState::Loading);
}

} // namespace
