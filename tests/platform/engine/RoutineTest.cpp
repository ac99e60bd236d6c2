/*
 * Drives coroutines owned by a component through hand-stepped frames and reads back the marks they
 * leave. A routine runs inside StartRoutine up to its first co_await, then continues in a later
 * step once its wait is over. Hiding or destroying the object drops its routines right away. The
 * tests start routines first, step time, and then compare the marks or the running count.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using testing_support::TestEngine;

// Runs the routines the tests hand it and records the steps they reach.
struct Runner : engine::ComponentOf<Runner> {
    std::vector<std::string> steps;

    // The mark is taken by value because the coroutine outlives the call that creates it. Its
    // frame keeps its own string, where a reference to a temporary would dangle after the first
    // suspension.
    engine::Routine WaitThenMark(double seconds, std::string mark) {
        co_await engine::WaitSeconds{seconds};
        steps.push_back(std::move(mark));
    }
    // Marks before it waits, so a count of 3 needs three frames after the start: two for the
    // remaining marks and one to resume from the last wait and leave the loop.
    engine::Routine Frames(int count) {
        for (int i = 0; i < count; ++i) {
            steps.push_back("frame " + std::to_string(i));
            co_await engine::NextFrame{};
        }
    }
    // The operation is a copy, yet completing the test's own object resumes this routine, so
    // copies share one completion state.
    engine::Routine AwaitLoad(engine::AsyncOperation operation) {
        co_await operation;
        steps.push_back("loaded");
    }
    // Waits a frame before throwing, so the exception surfaces while the engine resumes the
    // routine and not inside StartRoutine.
    engine::Routine Fails() {
        co_await engine::NextFrame{};
        throw std::runtime_error("stored integer did not parse");
    }
    engine::Routine HidesItself() {
        co_await engine::WaitSeconds{0.1};
        Object().SetActive(false);
        steps.push_back("after hide"); // runs on to the next wait, then ends
        co_await engine::WaitSeconds{0.1};
        steps.push_back("never");
    }
};

// The members must stay in this order, since each initializer uses the one declared before it.
struct RoutineTest : ::testing::Test {
    TestEngine t; // 0.02 s frames
    engine::SceneObject& object = t->CreateObject("runner");
    Runner& runner = object.Add<Runner>();
};

// Time is stepped in exact nanoseconds: the wait ends in the frame that reaches its moment.
TEST_F(RoutineTest, WaitEndsInTheFrameThatReachesItsMoment) {
    runner.StartRoutine(runner.WaitThenMark(0.2, "done"));
    t.Step(9); // 0.18 s
    EXPECT_TRUE(runner.steps.empty());
    t.Step(); // 0.20 s
    EXPECT_EQ(runner.steps, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZero) {
    runner.StartRoutine(runner.WaitThenMark(1.0, "done"));
    t.Advance(0.5);
    t->Time().SetTimeScale(0);
    t.Advance(10.0);
    EXPECT_TRUE(runner.steps.empty());
    t->Time().SetTimeScale(1);
    // Half of the wait had passed before the pause and the ten seconds at scale zero add nothing,
    // so 0.5 + 0.48 = 0.98 s leaves it one frame short.
    t.Advance(0.48);
    EXPECT_TRUE(runner.steps.empty());
    t.Step();
    EXPECT_EQ(runner.steps, std::vector<std::string>{"done"});
}

TEST_F(RoutineTest, HalfTimeScaleDoublesTheWait) {
    t->Time().SetTimeScale(0.5f);
    runner.StartRoutine(runner.WaitThenMark(1.0, "done"));
    // At half scale a 0.02 s frame adds 0.01 s of game time: 1.98 s gives 0.99 s, and the next
    // frame reaches 1.00 s.
    t.Advance(1.98);
    EXPECT_TRUE(runner.steps.empty());
    t.Step();
    EXPECT_EQ(runner.steps.size(), 1u);
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    runner.StartRoutine(runner.Frames(3));
    EXPECT_EQ(runner.steps, std::vector<std::string>{"frame 0"});
    t.Step();
    t.Step();
    EXPECT_EQ(runner.steps, (std::vector<std::string>{"frame 0", "frame 1", "frame 2"}));
    t.Step();
    EXPECT_EQ(t->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, HidingTheObjectEndsItsRoutinesAndShowingDoesNotRestartThem) {
    runner.StartRoutine(runner.WaitThenMark(0.1, "a"));
    runner.StartRoutine(runner.WaitThenMark(0.2, "b"));
    t.Step();
    object.SetActive(false);
    // Read before any further step, so the routines must end in SetActive itself and not at their
    // next resume.
    EXPECT_EQ(t->Routines().RunningCount(), 0u);
    object.SetActive(true);
    t.Advance(1.0);
    EXPECT_TRUE(runner.steps.empty());
}

TEST_F(RoutineTest, HidingAParentEndsTheChildsRoutines) {
    auto& child = object.AddChild("child");
    auto& childRunner = child.Add<Runner>();
    childRunner.StartRoutine(childRunner.WaitThenMark(0.1, "child"));
    object.SetActive(false);
    t.Advance(1.0);
    EXPECT_TRUE(childRunner.steps.empty());
}

TEST_F(RoutineTest, ARoutineMayHideItsOwnObject) {
    runner.StartRoutine(runner.HidesItself());
    t.Advance(1.0);
    EXPECT_EQ(runner.steps, std::vector<std::string>{"after hide"});
    EXPECT_EQ(t->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutinesAtOnce) {
    runner.StartRoutine(runner.WaitThenMark(0.1, "a"));
    t->Destroy(object);
    EXPECT_EQ(t->Routines().RunningCount(), 0u);
    // Runs past the moment the wait would have ended. The runner is torn down in the first of
    // these frames, so its steps must not be read afterwards.
    t.Advance(1.0);
}

TEST_F(RoutineTest, StartingOnAHiddenObjectIsRefusedWithALogLine) {
    object.SetActive(false);
    const engine::RoutineId id = runner.StartRoutine(runner.WaitThenMark(0.1, "a"));
    EXPECT_FALSE(id);
    EXPECT_TRUE(t.Log().Contains("routine not started: 'runner' is hidden"));
}

TEST_F(RoutineTest, StopEndsOneRoutineOnly) {
    const auto first = runner.StartRoutine(runner.WaitThenMark(0.1, "a"));
    runner.StartRoutine(runner.WaitThenMark(0.1, "b"));
    EXPECT_TRUE(t->Routines().IsRunning(first));
    runner.StopRoutine(first);
    EXPECT_FALSE(t->Routines().IsRunning(first));
    t.Advance(0.2);
    EXPECT_EQ(runner.steps, std::vector<std::string>{"b"});
}

TEST_F(RoutineTest, AnErrorEndsOnlyThatRoutine) {
    // Throws in the next frame, long before the 0.1 s wait is due, so the other routine's mark
    // proves that it outlived the error.
    runner.StartRoutine(runner.Fails());
    runner.StartRoutine(runner.WaitThenMark(0.1, "still here"));
    t.Advance(0.2);
    EXPECT_TRUE(t.Log().Contains("routine ended by an error: stored integer did not parse"));
    EXPECT_EQ(runner.steps, std::vector<std::string>{"still here"});
}

TEST_F(RoutineTest, WaitingOnAnOperationResumesAfterItCompletes) {
    engine::AsyncOperation operation;
    runner.StartRoutine(runner.AwaitLoad(operation));
    t.Step(3);
    EXPECT_TRUE(runner.steps.empty());
    operation.Complete();
    t.Step();
    EXPECT_EQ(runner.steps, std::vector<std::string>{"loaded"});
}

TEST_F(RoutineTest, ManyPendingWaitsResumeInDueOrder) {
    // Starts the longest wait first, from 0.20 s down to 0.02 s, so start order is the reverse of
    // due order and resuming in start order would fail. The last wait falls due exactly in the
    // tenth frame.
    for (int i = 10; i >= 1; --i)
        runner.StartRoutine(runner.WaitThenMark(i * 0.02, std::to_string(i)));
    t.Advance(0.2);
    std::vector<std::string> expected;
    for (int i = 1; i <= 10; ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(runner.steps, expected);
}

} // namespace
