// The window's frame pace: frames come no faster than the cap, and a frame that ran long is not
// made up with a burst of frames after it. Only the lower bounds are held: a busy machine may
// always make a frame later.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(FramePacerTest, FramesComeNoFasterThanTheCapAndALongFrameIsNotMadeUpWithABurst) {
    FramePacer pacer(100);
    EXPECT_EQ(pacer.Period(), milliseconds(10));
    const Clock::time_point start = Clock::now();
    double told = 0;
    for (int i = 0; i < 10; ++i)
        told += pacer.Next();
    EXPECT_GE(SecondsSince(start), 0.099) << "ten frames at 100 a second";
    EXPECT_GE(told, 0.099) << "each frame is told the wall time since the last";

    std::this_thread::sleep_for(milliseconds(50)); // a frame five periods long
    EXPECT_GE(pacer.Next(), 0.05);
    const Clock::time_point afterTheLongFrame = Clock::now();
    pacer.Next();
    EXPECT_GE(SecondsSince(afterTheLongFrame), 0.0099) << "the next frame waits its whole period";
}

} // namespace
