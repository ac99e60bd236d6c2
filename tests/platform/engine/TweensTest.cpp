// Volume tweens as the engine runs them: after the frame hooks, on wall time, each with its own
// completion. Needs only the engine and the test harness.
#include "tests/support/TestEngine.h"

#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using engine::AudioSource;
using testing_support::TestEngine;

// The tests set a volume, start tweens and then move time with Advance or Step, where one Step is
// 0.02 s, so the usual pattern is to stop one step short, check that nothing has completed, and
// take the last step. The members initialise in the order written, so the engine must stay first:
// speaker is created in it and source is added to speaker. Completions built by Mark append to
// done, which therefore holds the order in which the tweens completed.
struct TweensTest : ::testing::Test {
    TestEngine t;
    engine::SceneObject& speaker = t->CreateObject("music");
    AudioSource& source = speaker.Add<AudioSource>();
    std::vector<std::string> done;

    // The name is moved into the closure, so the completion owns its text after the caller's
    // temporary is gone. The closure also holds this and must not run once the fixture has ended.
    std::function<void()> Mark(std::string name) {
        return [this, name = std::move(name)] { done.push_back(name); };
    }
};

TEST(VolumeTween, MovesLinearlyFromTheCurrentValueAndCompletesInTheFrameItArrives) {
    // A scale of 0 stops game time, yet the same numbers are expected as at 1, since the tween
    // counts wall time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        TestEngine t;
        auto& source = t->CreateObject("music").Add<AudioSource>();
        t->Time().SetTimeScale(scale);
        source.SetVolume(0.2f);
        int completions = 0;
        t->Tweens().Volume(source, 1.0f, 1.0, [&] { ++completions; });
        EXPECT_FLOAT_EQ(source.Volume(), 0.2f); // nothing moves before the next frame

        t.Advance(0.5);
        EXPECT_FLOAT_EQ(source.Volume(), 0.6f);
        // 0.5 + 0.48 = 0.98 s of 1 s gives 0.2 + 0.8 * 0.98 = 0.984, one step before arrival.
        t.Advance(0.48);
        EXPECT_FLOAT_EQ(source.Volume(), 0.984f);
        EXPECT_EQ(completions, 0);
        t.Step();
        // Compared exactly, not with FLOAT_EQ: on arrival the volume must be the target itself,
        // not an interpolation that rounds close to it.
        EXPECT_EQ(source.Volume(), 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(t->Tweens().Running(), 0u);
        t.Step();
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweensTest, TwoTweensOnOneSourceEachCompleteAndTheLaterStartedWinsWhileBothRun) {
    source.SetVolume(0.5f);
    t->Tweens().Volume(source, 0.0f, 1.0, Mark("out"));
    t->Tweens().Volume(source, 1.0f, 0.5, Mark("in"));

    t.Advance(0.2);
    EXPECT_FLOAT_EQ(source.Volume(), 0.7f); // "in" at 0.2 of 0.5 s, not "out"'s 0.4
    t.Advance(0.28);
    EXPECT_TRUE(done.empty());
    t.Step();
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(done, std::vector<std::string>{"in"});

    t.Step(); // "out" alone writes now, along its own line
    // "out" has now run 0.2 + 0.28 + 0.02 + 0.02 = 0.52 s and still counts from its own start of
    // 0.5, giving 0.24. It does not start over from the 1.0 that "in" left behind.
    EXPECT_FLOAT_EQ(source.Volume(), 0.5f - 0.5f * 0.52f);
    t.Advance(0.46);
    EXPECT_EQ(done, std::vector<std::string>{"in"});
    t.Step();
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(done, (std::vector<std::string>{"in", "out"}));
}

TEST_F(TweensTest, ATweenOnADestroyedSourceEndsWithoutItsCompletion) {
    for (bool wholeObject : {true, false}) {
        SCOPED_TRACE(wholeObject);
        auto& object = t->CreateObject("effects");
        auto& doomed = object.Add<AudioSource>();
        t->Tweens().Volume(doomed, 0.0f, 1.0, Mark("doomed"));
        t.Advance(0.5);
        if (wholeObject) {
            t->Destroy(object);
        } else {
            t->Destroy(doomed);
        }
        t.Step();
        EXPECT_EQ(t->Tweens().Running(), 0u);
        // Runs well past the 0.5 s that the tween had left, so a completion that was merely late
        // would show up here.
        t.Advance(1);
        EXPECT_TRUE(done.empty());
    }
}

TEST_F(TweensTest, ADurationOfZeroArrivesInTheNextFrame) {
    source.SetVolume(1.0f);
    t->Tweens().Volume(source, 0.25f, 0.0, Mark("now"));
    EXPECT_EQ(source.Volume(), 1.0f);
    t.Step();
    EXPECT_EQ(source.Volume(), 0.25f);
    EXPECT_EQ(done, std::vector<std::string>{"now"});
}

TEST_F(TweensTest, ATweenStartedByACompletionBeginsAtTheArrivedValueInTheNextFrame) {
    source.SetVolume(1.0f);
    // This completion starts a tween while the engine is still finishing another. The new one must
    // count as running at once but take its first step a frame later.
    t->Tweens().Volume(source, 0.0f, 0.1, [&] {
        done.push_back("out");
        t->Tweens().Volume(source, 0.8f, 0.1, Mark("in"));
    });
    t.Advance(0.1);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(t->Tweens().Running(), 1u);
    t.Step();
    // One step of 0.02 out of 0.1 s towards 0.8 is 0.16, which holds only if the start value is
    // the arrived 0 and not the earlier 1.
    EXPECT_FLOAT_EQ(source.Volume(), 0.16f);
    t.Advance(0.08);
    EXPECT_EQ(source.Volume(), 0.8f);
    EXPECT_EQ(done, (std::vector<std::string>{"out", "in"}));
}

TEST_F(TweensTest, AFailingCompletionIsLoggedAndTheOthersAndTheFrameGoOn) {
    // The throwing completion belongs to the tween started first, and both last exactly one step,
    // so "second" can only be recorded if the exception is contained.
    t->Tweens().Volume(source, 0.0f, 0.02, [] { throw std::runtime_error("no track"); });
    t->Tweens().Volume(source, 0.5f, 0.02, Mark("second"));
    bool destroyedHookRan = false;
    struct Watch : engine::ComponentOf<Watch> {
        bool* ran = nullptr;
        void OnDestroyed() override { *ran = true; }
    };
    auto& doomed = t->CreateObject("doomed");
    // The pointer must be set before the object is destroyed, because OnDestroyed writes through
    // it without a check.
    doomed.Add<Watch>().ran = &destroyedHookRan;
    t->Destroy(doomed);

    t.Step();
    EXPECT_EQ(done, std::vector<std::string>{"second"});
    EXPECT_TRUE(t.Log().Contains("volume tween completion failed: no track"));
    EXPECT_TRUE(destroyedHookRan); // the end of the frame still ran
}

} // namespace
