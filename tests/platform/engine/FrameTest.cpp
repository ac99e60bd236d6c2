/*
 * Checks the parts that make up a frame: the clock, fixed steps, work handed over from other
 * threads, and the saving of stored values. The clock and the queue are partly tested alone, by
 * calling Advance and Drain directly; the other tests go through the engine, whose Step drives
 * them in turn.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using testing_support::TestEngine;

TEST(Clock, ScaledAndUnscaledTimeOfAFrame) {
    engine::Clock clock;
    clock.Advance(0.02);
    EXPECT_FLOAT_EQ(clock.Delta(), 0.02f);
    clock.SetTimeScale(0);
    // At scale 0 this second frame adds nothing to game time, so the totals below are 20 ms of
    // game time and 40 ms unscaled.
    clock.Advance(0.02);
    EXPECT_EQ(clock.Delta(), 0.0f);
    EXPECT_FLOAT_EQ(clock.UnscaledDelta(), 0.02f);
    clock.SetTimeScale(-3); // taken as 0
    EXPECT_EQ(clock.TimeScale(), 0.0f);
    EXPECT_EQ(clock.GameNanos(), 20'000'000);
    EXPECT_EQ(clock.UnscaledNanos(), 40'000'000);
}

TEST(Clock, FiftyFramesOfTwentyMillisecondsAreExactlyOneSecond) {
    engine::Clock clock;
    for (int i = 0; i < 50; ++i)
        clock.Advance(0.02);
    // Compared as whole nanoseconds, since 0.02 has no exact binary form and a running sum of
    // doubles could drift off 1.
    EXPECT_EQ(clock.GameNanos(), 1'000'000'000);
}

TEST(FixedStep, RunsInGameTimeAndNotAtTimeScaleZero) {
    TestEngine t(1, 0.01); // two frames per fixed step of 0.02 s
    struct Body : engine::ComponentOf<Body> {
        int steps = 0;
        void OnFixedStep() override { ++steps; }
    };
    auto& body = t->CreateObject("crate").Add<Body>();
    // Ten frames of 0.01 s make 0.1 s, which is five fixed steps of 0.02 s.
    t.Step(10);
    EXPECT_EQ(body.steps, 5);
    t->Time().SetTimeScale(0);
    t.Step(10);
    EXPECT_EQ(body.steps, 5);
}

TEST(MainThreadQueue, WorkPostedFromAnotherThreadRunsInTheNextFrame) {
    TestEngine t;
    std::vector<int> ran;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            t->Queue().Post([&ran, i] { ran.push_back(i); });
    });
    // Joined before the frame, so all three items are queued by then and nothing but Step can have
    // run them.
    worker.join();
    EXPECT_TRUE(ran.empty());
    t.Step();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    engine::MainThreadQueue queue;
    int runs = 0;
    queue.Post([&] {
        ++runs;
        // Goes into the queue while it is being drained. Were it run in the same drain, work that
        // posts itself again would never let the frame end.
        queue.Post([&] { ++runs; });
    });
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(Store, AChangeMadeInAFrameIsWrittenOutAtItsEnd) {
    TestEngine t;
    struct Writer : engine::ComponentOf<Writer> {
        void OnStarted() override { Host().Store().SetInt("kCoins", 75); }
    };
    t->CreateObject("w").Add<Writer>();
    // Adding the component does not run OnStarted; the write comes with the first Step.
    EXPECT_FALSE(t->Store().IsDirty());
    t.Step();
    EXPECT_EQ(t->Store().GetInt("kCoins"), 75);
    EXPECT_FALSE(t->Store().IsDirty()); // saved at the end of the frame
}

} // namespace
