// Work handed over at fixed frames: a ticket made at a request runs in the drain that comes a
// set number of drains later, never before even when the worker was quick, and that drain waits
// for a worker still busy. Posted work keeps coming at the next drain.
#include "platform/engine/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(FixedHandOver, ATicketRunsAtItsFrameWhetherTheWorkerIsQuickOrSlow) {
    for (const bool slowWorker : {false, true}) {
        SCOPED_TRACE(slowWorker ? "slow worker" : "quick worker");
        engine::MainThreadQueue queue;
        queue.SetFixedHandOverFrames(3);
        std::vector<std::string> ran;
        const engine::MainThreadQueue::Ticket ticket = queue.Expect();
        std::atomic<bool> started{false};
        std::thread worker([&] {
            started = true;
            if (slowWorker) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ticket.Fill([&] { ran.push_back("ticket"); });
        });
        if (!slowWorker) worker.join();
        queue.Post([&] { ran.push_back("posted"); });
        queue.Drain();
        queue.Drain();
        EXPECT_EQ(ran, std::vector<std::string>{"posted"}) << "not before its frame";
        queue.Drain(); // the third: waits for a worker still busy
        EXPECT_EQ(ran, (std::vector<std::string>{"posted", "ticket"}));
        if (slowWorker) worker.join();
        queue.Drain();
        EXPECT_EQ(ran.size(), 2u) << "once";
    }
}

TEST(FixedHandOver, TicketsOfOneFrameRunInTheirOrderAndAnEmptyFillRunsNothing) {
    engine::MainThreadQueue queue;
    queue.SetFixedHandOverFrames(1);
    std::string ran;
    const auto first = queue.Expect();
    const auto cancelled = queue.Expect();
    const auto last = queue.Expect();
    last.Fill([&] { ran += "c"; });
    cancelled.Fill({});
    first.Fill([&] { ran += "a"; });
    first.Fill([&] { ran += "x"; }); // only the first fill counts
    EXPECT_EQ(queue.Pending(), 3u);
    queue.Drain();
    EXPECT_EQ(ran, "ac");
    EXPECT_EQ(queue.Pending(), 0u);
}

} // namespace
