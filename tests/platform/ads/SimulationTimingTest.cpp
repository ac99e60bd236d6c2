// The automatic policy's clock and chances: a load's outcome comes after its latency on the
// unscaled clock (so also while the game is paused), through the engine's queue, never inside
// the call; fills follow the fill rate; the manual policy does nothing by itself.
#include "platform/ads/NetworkPolicy.h"
#include "tests/platform/ads/NetworkFixture.h"

namespace {

using adnet::LoadState;
using adnet::PrimaryFullScreenAd;
using adnet_testing::Automatic;
using adnet_testing::Counter;
using adnet_testing::NetworkFixture;

// Counts frames of 0.02 s against the policy's times to pin down when a report arrives. A report
// goes through two stages: it is put in the engine's queue, by the clock or by a Report call, and
// a later drain changes the ad's state and raises its event. Tests therefore step the engine
// between cause and check. The closing tests turn to the configuration and to the host, which
// belongs to an engine and not to the process.
struct SimulationTimingTest : NetworkFixture {};

TEST_F(SimulationTimingTest, ALoadEndsAfterItsLatencyOnTheUnscaledClockEvenWhilePaused) {
    Use(Automatic());
    t.Step(); // the host starts
    // A zero scale freezes game time while frames go on, so a load timed on game time would never
    // end here.
    t->Time().SetTimeScale(0);
    const std::int64_t pausedAt = t->Time().GameNanos();
    PrimaryFullScreenAd ad("unit");
    Counter loaded;
    loaded.Watch(ad.Loaded());
    ad.Load(adnet::LoadOptions::Builder().Build());
    EXPECT_EQ(ad.State(), LoadState::Loading);

    // 49 frames of 0.02 s make 0.98 s, one frame short of the 1 s latency; frame 50 queues the
    // report and frame 51 delivers it.
    t.Step(49); // 0.98 s
    EXPECT_EQ(t->Queue().Pending(), 0u);
    t.Step(); // 1.00 s: due, handed to the queue
    EXPECT_EQ(t->Queue().Pending(), 1u);
    EXPECT_EQ(loaded.count, 0);
    t.Step(); // the next frame's drain delivers it
    EXPECT_EQ(loaded.count, 1);
    EXPECT_TRUE(ad.IsLoaded());
    EXPECT_EQ(t->Time().GameNanos(), pausedAt) << "the game stayed paused throughout";
}

// Both reports wait in the queue, so the state is still None after the calls. The drain applies
// loaded and then failed, which leaves Failed; the opposite order would leave Loaded.
TEST_F(SimulationTimingTest, AReportReachesTheGameAtTheNextDrainNeverInsideTheCall) {
    Use(adnet::NetworkPolicy::Manual());
    PrimaryFullScreenAd ad("unit");
    Counter loaded, failed;
    loaded.Watch(ad.Loaded());
    failed.Watch(ad.FailedToLoad());
    ad.ReportLoaded();
    ad.ReportFailedToLoad("late");
    EXPECT_EQ(loaded.count + failed.count, 0);
    EXPECT_EQ(ad.State(), LoadState::None);
    t.Step();
    EXPECT_EQ(loaded.count, 1);
    EXPECT_EQ(failed.count, 1);
    EXPECT_EQ(ad.State(), LoadState::Failed) << "reports apply in the order they were made";
}

TEST_F(SimulationTimingTest, LoadsFillWithTheFillRate) {
    struct Case {
        double fillRate;
        int minFilled, maxFilled; // of 400
    };
    // Rates 0 and 1 must be exact. At 0.25 the mean is 100 of 400 with a standard deviation of
    // about 8.7, so 60 to 140 leaves more than four deviations on each side for chance.
    for (const Case c : {Case{0.0, 0, 0}, Case{1.0, 400, 400}, Case{0.25, 60, 140}}) {
        SCOPED_TRACE(c.fillRate);
        Use(Automatic(c.fillRate));
        // The handlers hold references to these counters, so every load has to end within this
        // pass; the advance to 1.1 s sees to that.
        int filled = 0, failed = 0;
        std::vector<PrimaryFullScreenAd> ads;
        for (int i = 0; i < 400; ++i) {
            ads.emplace_back("unit");
            ads.back().Loaded().Subscribe([&] { ++filled; });
            ads.back().FailedToLoad().Subscribe([&](const std::string& message) {
                EXPECT_EQ(message, "No fill");
                ++failed;
            });
            ads.back().Load(adnet::LoadOptions::Builder().Build());
        }
        t.Advance(1.1);
        // Each load reports exactly one outcome, so the two counts add up to the number of loads.
        EXPECT_EQ(filled + failed, 400);
        EXPECT_GE(filled, c.minFilled);
        EXPECT_LE(filled, c.maxFilled);
    }
}

TEST_F(SimulationTimingTest, TheManualPolicyLeavesEveryOutcomeToTheCaller) {
    Use(Automatic());
    PrimaryFullScreenAd planned("unit");
    planned.Load(adnet::LoadOptions::Builder().Build());
    Use(adnet::NetworkPolicy::Manual()); // keeps what the automatic one had planned
    PrimaryFullScreenAd manual("unit");
    manual.Load(adnet::LoadOptions::Builder().Build());
    t.Advance(30);
    EXPECT_EQ(planned.State(), LoadState::Loaded);
    EXPECT_EQ(manual.State(), LoadState::Loading);

    manual.ReportLoaded();
    t.Step();
    manual.Show();
    EXPECT_TRUE(manual.IsShowing());
    Counter opening, closed;
    // Watching after Show misses nothing, because a report would reach the listeners at a later
    // drain and not inside the call.
    opening.Watch(manual.Opening());
    closed.Watch(manual.Closed());
    t.Advance(30);
    EXPECT_EQ(opening.count + closed.count, 0) << "no show report comes by itself";
    EXPECT_TRUE(manual.IsShowing());
}

TEST_F(SimulationTimingTest, ThePolicyComesFromTheConfigurationAndBadValuesKeepTheirDefaults) {
    engine::Configuration config;
    config.Set("adnet.loadSeconds", "2.5");
    config.Set("adnet.fillRate", "1.5");     // out of range
    config.Set("adnet.showSeconds", "soon"); // not a number
    const adnet::NetworkPolicy policy = adnet::NetworkPolicy::FromConfiguration(config);
    // Compared with a default-built policy and not with written numbers, so the test holds when
    // the defaults change.
    const adnet::NetworkPolicy defaults;
    EXPECT_TRUE(policy.automatic);
    EXPECT_DOUBLE_EQ(policy.loadSeconds, 2.5);
    EXPECT_DOUBLE_EQ(policy.fillRate, defaults.fillRate);
    EXPECT_DOUBLE_EQ(policy.showSeconds, defaults.showSeconds);
    EXPECT_TRUE(t.Log().Contains("'adnet.fillRate' = '1.5'"));
    EXPECT_TRUE(t.Log().Contains("'adnet.showSeconds' = 'soon'"));
}

TEST_F(SimulationTimingTest, TheHostIsPlacedOnceKeptAcrossLoadsAndNewWithEachEngine) {
    t->RegisterScene("Next", [](engine::SceneBuild& b) { b.Object("Scenery"); });
    // The address is kept to compare identity after the scene change: the same host must survive,
    // and the count below rules out a second one beside it.
    adnet::NetworkHost* host = &adnet::NetworkHost::Current();
    EXPECT_EQ(&adnet::NetworkHost::Current(), host);
    t->LoadScene("Next");
    t.Step();
    EXPECT_EQ(adnet::NetworkHost::Find(), host);
    EXPECT_EQ(t->FindAll<adnet::NetworkHost>(true).size(), 1u);
}

// A plain TEST, since the fixture would keep an engine of its own running beside these two. The
// first engine is gone before the second starts, and serials begin again: a and b take 1 and 2,
// then c takes 1.
TEST(SimulationHostTest, AnEngineOfItsOwnHasNetworksOfItsOwn) {
    std::uint64_t serialInFirst = 0;
    {
        testing_support::TestEngine first;
        PrimaryFullScreenAd a("unit");
        PrimaryFullScreenAd b("unit");
        serialInFirst = b.Serial();
    }
    testing_support::TestEngine second;
    // Has to come before anything calls Current, which places a host when there is none; Find just
    // looks.
    EXPECT_EQ(adnet::NetworkHost::Find(), nullptr);
    PrimaryFullScreenAd c("unit");
    EXPECT_EQ(serialInFirst, 2u);
    EXPECT_EQ(c.Serial(), 1u);
    EXPECT_EQ(adnet::PrimaryNetwork::Current().FullScreenAds().size(), 1u);
}

} // namespace
