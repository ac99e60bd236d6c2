// Opacity clips played on the widget of the same object, on game time. Needs only the engine,
// the widgets and the test harness.
#include "tests/support/TestEngine.h"

#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationPlayer;
using engine::Color;
using testing_support::TestEngine;

// Checks that an animation player changes only the opacity of the widget on its own scene object,
// from the clip's curve through play, restart, stop and natural end. The fixture puts a label and
// a player on one object; a test plays a clip by name, moves the engine's clock with Advance or
// Step and reads the label's colour. One Step is a frame of 0.02 seconds, so a clip of one second
// still plays at 0.98 and ends a step later. The colour has three different channels, so a player
// that disturbed them would be noticed.
constexpr Color kInk{0.2f, 0.4f, 0.6f, 1.0f};

struct AnimationPlayerTest : ::testing::Test {
    TestEngine t;
    // Members are initialised in the order declared: the engine creates the object, then Label and
    // Player add components to it. Moving either reference above this one would use an object not
    // yet bound.
    engine::SceneObject& title = t->CreateObject("title");
    engine::TextLabel& label = Label();
    AnimationPlayer& player = Player();

    engine::TextLabel& Label() {
        auto& l = title.Add<engine::TextLabel>();
        l.color = kInk;
        return l;
    }
    AnimationPlayer& Player() {
        auto& p = title.Add<AnimationPlayer>();
        p.clips = {AnimationClip::Fade("fadeIn", 0, 1, 1.0f),
                   AnimationClip::Fade("fadeOut", 1, 0, 0.5f)};
        return p;
    }
    float Alpha() const { return label.color.a; }
};

TEST(AnimationClipCurve, OpacityIsLinearBetweenKeysAndHeldAtTheEnds) {
    const AnimationClip clip{"pulse", 2.0f, {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.5f}}};
    // Between keys the value is interpolated: 1.5 lies halfway from 1.0 to 0.5 and gives 0.75.
    // Times before the first key or after the last, here -1 and 3, take the nearest key's opacity.
    const struct {
        float t, opacity;
    } cases[] = {{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f},
                 {1.5f, 0.75f}, {2.0f, 0.5f}, {3.0f, 0.5f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(clip.OpacityAt(c.t), c.opacity) << c.t;

    // Two keys at the same time make a jump, and at that very moment the later key counts.
    const AnimationClip step{"cut", 1.0f, {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 0.0f}}};
    EXPECT_FLOAT_EQ(step.OpacityAt(0.5f), 0.0f);
    // A clip without keys is fully opaque, so it does not hide its widget.
    EXPECT_FLOAT_EQ(AnimationClip{}.OpacityAt(0.3f), 1.0f);

    const AnimationClip fade = AnimationClip::Fade("fadeOut", 1.0f, 0.0f, 0.5f);
    EXPECT_EQ(fade.name, "fadeOut");
    EXPECT_FLOAT_EQ(fade.durationSeconds, 0.5f);
    // 0.125 is a quarter of the 0.5 seconds, so a quarter of the way from 1 to 0 gives 0.75.
    EXPECT_FLOAT_EQ(fade.OpacityAt(0.125f), 0.75f);
}

TEST_F(AnimationPlayerTest, AClipAppliesAtOnceRunsToItsEndAndHoldsTheLastOpacity) {
    ASSERT_TRUE(player.Play("fadeIn"));
    // Play writes the clip's first opacity itself; no frame has run yet, so the widget is not
    // shown at its old opacity in between.
    EXPECT_EQ(label.color, kInk.WithAlpha(0.0f));
    ASSERT_NE(player.PlayingClip(), nullptr);
    EXPECT_EQ(*player.PlayingClip(), "fadeIn");

    t.Advance(0.5);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    t.Advance(0.48);
    EXPECT_FLOAT_EQ(Alpha(), 0.98f);
    EXPECT_TRUE(player.IsPlaying());
    t.Step();
    EXPECT_EQ(label.color, kInk);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.PlayingClip(), nullptr);

    label.color = kInk.WithAlpha(0.3f); // a stopped player writes nothing more
    t.Step();
    EXPECT_FLOAT_EQ(Alpha(), 0.3f);
}

TEST_F(AnimationPlayerTest, ClipsRunOnGameTime) {
    player.Play("fadeIn");
    t->Time().SetTimeScale(0);
    // Two seconds pass at time scale 0 and the clip does not move. At scale 0.5, the next second
    // then counts as half a second.
    t.Advance(2);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(player.IsPlaying());
    t->Time().SetTimeScale(0.5f);
    t.Advance(1);
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
}

TEST_F(AnimationPlayerTest, PlayRestartsFromTheBeginningAndReplacesTheClipPlaying) {
    player.Play("fadeIn");
    t.Advance(0.5);
    player.Play("fadeIn");
    EXPECT_EQ(Alpha(), 0.0f);
    // Only the time since the restart counts. Had the clip gone on from 0.5, it would have passed
    // its one second and stopped.
    t.Advance(0.6);
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);

    player.Play("fadeOut");
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(*player.PlayingClip(), "fadeOut");
    t.Advance(0.48);
    // 0.48 of 0.5 seconds is 96 percent of the way, leaving 0.04. The tolerance is absolute
    // because the subtraction from 1 magnifies the relative rounding error.
    EXPECT_NEAR(Alpha(), 0.04f, 1e-5f);
    t.Step();
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(player.IsPlaying());
    t.Advance(1); // the replaced clip never writes again
    EXPECT_EQ(Alpha(), 0.0f);
    // The record holds every successful start, with repeats and with clips replaced before their
    // end.
    EXPECT_EQ(player.Played(), (std::vector<std::string>{"fadeIn", "fadeIn", "fadeOut"}));
}

TEST_F(AnimationPlayerTest, AMissingClipPlaysNothingAndIsLogged) {
    player.Play("fadeIn");
    t.Advance(0.5);
    // A failed lookup leaves the running clip alone: it keeps its name and opacity, and the
    // refused name is not recorded.
    EXPECT_FALSE(player.Play("blink"));
    EXPECT_EQ(*player.PlayingClip(), "fadeIn");
    EXPECT_FLOAT_EQ(Alpha(), 0.5f);
    EXPECT_EQ(player.Played(), std::vector<std::string>{"fadeIn"});
    EXPECT_TRUE(t.Log().Contains("animation player on 'title' has no clip 'blink'"));
}

TEST_F(AnimationPlayerTest, AClipOfNoDurationAppliesItsEndAtOnce) {
    player.clips.push_back(AnimationClip::Fade("hide", 1, 0, 0));
    // A clip is already running, so this also shows that one without duration replaces it and
    // finishes inside Play, with no frame needed.
    player.Play("fadeIn");
    player.Play("hide");
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(AnimationPlayerTest, StopHoldsTheOpacityReached) {
    player.Play("fadeIn");
    t.Advance(0.4);
    player.Stop();
    t.Advance(1);
    // Stopping neither jumps to the clip's last opacity nor returns to the first: 0.4 stays
    // through another second.
    EXPECT_FLOAT_EQ(Alpha(), 0.4f);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(AnimationPlayerWidget, FadesAnImageKeepingItsColourAndWithoutAWidgetOnlyLogs) {
    TestEngine t;
    auto& bar = t->CreateObject("bar");
    auto& image = bar.Add<engine::ImageWidget>();
    image.color = kInk;
    auto& player = bar.Add<AnimationPlayer>();
    player.clips = {AnimationClip::Fade("fadeOut", 1, 0, 1.0f)};
    player.Play("fadeOut");
    t.Advance(0.2);
    EXPECT_EQ(image.color, kInk.WithAlpha(0.8f));

    auto& bare = t->CreateObject("bare").Add<AnimationPlayer>();
    bare.clips = {AnimationClip::Fade("fadeOut", 1, 0, 1.0f)};
    // Without a widget Play still succeeds and the clip runs out its time; the log is the only
    // sign that nothing was faded.
    EXPECT_TRUE(bare.Play("fadeOut"));
    t.Advance(2);
    EXPECT_FALSE(bare.IsPlaying());
    EXPECT_TRUE(t.Log().Contains("animation player on 'bare' has no widget to fade"));
}

// A clip started by a frame hook counts its time from the next frame, whichever of the two
// components runs first.
struct Trigger : engine::ComponentOf<Trigger> {
    AnimationPlayer* player = nullptr;
    bool fire = false;
    void OnFrame() override {
        if (fire && player) player->Play("fadeIn");
        // Cleared after one frame, so the clip is not restarted on every later one.
        fire = false;
    }
};

TEST(AnimationPlayerFrame, AClipStartedInAFrameEndsAtTheSameFrameWhicheverHookRunsFirst) {
    for (bool triggerFirst : {true, false}) {
        SCOPED_TRACE(triggerFirst);
        TestEngine t;
        auto& object = t->CreateObject("title");
        object.Add<engine::TextLabel>();
        // The order of Add decides which hook runs first, so each round adds the trigger on a
        // different side of the player.
        Trigger* trigger = triggerFirst ? &object.Add<Trigger>() : nullptr;
        auto& player = object.Add<AnimationPlayer>();
        if (!trigger) trigger = &object.Add<Trigger>();
        player.clips = {AnimationClip::Fade("fadeIn", 0, 1, 0.1f)};
        trigger->player = &player;
        // One frame beforehand, so both hooks are already running when the trigger fires.
        t.Step();

        trigger->fire = true;
        t.Step();
        // The clip lasts 0.1 seconds, or five frames. The starting frame counts for nothing, these
        // four reach 0.08 and the fifth ends it. A player that ran after the trigger and counted
        // the starting frame would end one frame early.
        t.Step(4);
        EXPECT_TRUE(player.IsPlaying());
        t.Step();
        EXPECT_FALSE(player.IsPlaying());
    }
}

} // namespace
