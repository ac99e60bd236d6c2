/*
 * Schedules operations by name on a component, moves the test engine's time forward and checks
 * when, how often and whether they arrive. A delay counts in game time, so it stands still at time
 * scale 0 but goes on while the object is hidden. The name is resolved through CallOperation when
 * the call comes due, so an unknown name or an exception shows up in the log then and not at
 * scheduling.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using testing_support::TestEngine;

struct Remover : engine::ComponentOf<Remover> {
    int calls = 0;
    void RemoveB() { ++calls; }
    bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
        if (name == "RemoveB") {
            RemoveB();
            return true;
        }
        return false;
    }
};

struct DelayedCallTest : ::testing::Test {
    TestEngine t;
    // Built from t, and remover from object, so the three members must stay declared in this
    // order.
    engine::SceneObject& object = t->CreateObject("body");
    Remover& remover = object.Add<Remover>();
};

TEST_F(DelayedCallTest, RunsOnceWhenItsGameTimeComes) {
    remover.CallLater("RemoveB", 4.0);
    // Frames last 0.02 s, so 3.98 s ends one frame short of the 4 s delay and the single Step
    // after it is the one that runs the call.
    t.Advance(3.98);
    EXPECT_EQ(remover.calls, 0);
    t.Step();
    EXPECT_EQ(remover.calls, 1);
    t.Advance(10);
    EXPECT_EQ(remover.calls, 1);
}

TEST_F(DelayedCallTest, StillRunsWhileTheObjectIsHidden) {
    remover.CallLater("RemoveB", 0.1);
    object.SetActive(false);
    t.Advance(0.1);
    EXPECT_EQ(remover.calls, 1);
}

TEST_F(DelayedCallTest, IsDroppedWhenTheComponentIsDestroyed) {
    remover.CallLater("RemoveB", 0.1);
    t->Destroy(object);
    t.Advance(0.2);
    EXPECT_EQ(t->Routines().PendingCalls(), 0u);
    // A call that was kept and then failed on the missing component would leave its name in the
    // log.
    EXPECT_FALSE(t.Log().Contains("RemoveB"));
}

TEST_F(DelayedCallTest, WaitsWhileTheTimeScaleIsZero) {
    remover.CallLater("RemoveB", 0.1);
    // Five unscaled seconds pass without using up any of the 0.1 s delay; after the scale is back
    // at 1, the full 0.1 s still runs.
    t->Time().SetTimeScale(0);
    t.Advance(5);
    EXPECT_EQ(remover.calls, 0);
    t->Time().SetTimeScale(1);
    t.Advance(0.1);
    EXPECT_EQ(remover.calls, 1);
}

TEST_F(DelayedCallTest, EachCallIsItsOwnAndCancelDropsThemAll) {
    remover.CallLater("RemoveB", 0.1);
    remover.CallLater("RemoveB", 0.1);
    t.Advance(0.1);
    EXPECT_EQ(remover.calls, 2);
    remover.CallLater("RemoveB", 0.1);
    remover.CancelCalls("RemoveB");
    t.Advance(0.2);
    EXPECT_EQ(remover.calls, 2);
}

TEST_F(DelayedCallTest, AnUnknownOperationIsLogged) {
    remover.CallLater("Vanish", 0.02);
    t.Step();
    EXPECT_TRUE(t.Log().Contains("delayed call: 'body' has no operation 'Vanish'"));
}

} // namespace

namespace {

TEST(DelayedCallFailure, AFailingCallIsLoggedAndTheFrameGoesOn) {
    testing_support::TestEngine t;
    struct Failing : engine::ComponentOf<Failing> {
        bool CallOperation(std::string_view name, const engine::OperationArgument&) override {
            if (name != "LevelFailed") return false;
            throw std::runtime_error("no scene named GameOver");
        }
    };
    auto& failing = t->CreateObject("manager").Add<Failing>();
    failing.CallLater("LevelFailed", 0.02);
    failing.CallLater("LevelFailed", 0.04);
    // Two frames of 0.02 s reach both delays. A count of 2 shows that the first exception did not
    // take the second call of the same component with it.
    t.Step(2);
    EXPECT_EQ(
        t.Log().Count("delayed call LevelFailed of 'manager' failed: no scene named GameOver"), 2u);
}

} // namespace
