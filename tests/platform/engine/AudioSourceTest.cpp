// The headless audio source: what plays, when it ends on wall time, and what it records.
// Needs only the engine and the test harness, no sound device.
#include "tests/support/TestEngine.h"

#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using EventKind = engine::AudioSource::EventKind;
using testing_support::TestEngine;

// Drives the audio source without a sound device and checks what it reports as playing, how far it
// has got and what its history records. Tests give the source a clip, call Play or PlayOneShot,
// then move the engine's clock in frames of 0.02 seconds; the source ends its sounds as those
// frames pass. The main clip and the one-shots run side by side, share one playing state and go
// silent together on Stop. History notes starts and stops that had an effect, not natural ends,
// and this helper reduces it to the kinds so that whole sequences can be compared.
std::vector<EventKind> Kinds(const AudioSource& source) {
    std::vector<EventKind> kinds;
    for (const auto& event : source.History())
        kinds.push_back(event.kind);
    return kinds;
}

struct AudioSourceTest : ::testing::Test {
    TestEngine t;
    AudioClip theme{"theme", 1.0};
    AudioClip click{"click", 0.1};
    engine::SceneObject& speaker = t->CreateObject("speaker");
    AudioSource& source = speaker.Add<AudioSource>();
};

TEST(AudioSourceEnd, ANonLoopingClipEndsAtItsLengthOfWallTimeWhateverTheTimeScale) {
    // Scale 0 freezes game time and 0.5 halves it, yet the clip must end after the same second
    // each time: sounds follow unscaled time.
    for (float scale : {1.0f, 0.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        TestEngine t;
        auto& source = t->CreateObject("speaker").Add<AudioSource>();
        t->Time().SetTimeScale(scale);
        source.clip = AudioClip("theme", 1.0);
        source.Play();

        t.Advance(0.98);
        EXPECT_TRUE(source.IsPlaying());
        EXPECT_NEAR(source.PlayPositionSeconds(), 0.98, 1e-9);
        t.Step();
        EXPECT_FALSE(source.IsPlaying());
        // Once the clip has ended the position returns to zero and does not stay at the clip's
        // length.
        EXPECT_EQ(source.PlayPositionSeconds(), 0.0);
        t.Step();
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(Kinds(source), std::vector<EventKind>{EventKind::Play}); // natural end: no record
    }
}

// A sound started by a frame hook counts its time from the next frame, whichever of the two
// components runs first.
struct Starter : engine::ComponentOf<Starter> {
    AudioSource* source = nullptr;
    bool start = false;
    void OnFrame() override {
        if (start && source) source->Play();
        // Cleared after one frame; otherwise the clip would restart each frame and never end.
        start = false;
    }
};

TEST(AudioSourceEnd, ASoundStartedInAFrameEndsAtTheSameFrameWhicheverHookRunsFirst) {
    for (bool starterFirst : {true, false}) {
        SCOPED_TRACE(starterFirst);
        TestEngine t;
        auto& object = t->CreateObject("speaker");
        // The order of Add sets the order of the hooks, and the two rounds cover both.
        Starter* starter = starterFirst ? &object.Add<Starter>() : nullptr;
        auto& source = object.Add<AudioSource>();
        if (!starter) starter = &object.Add<Starter>();
        source.clip = AudioClip("theme", 0.1);
        starter->source = &source;
        t.Step(); // both hooks are running

        starter->start = true;
        t.Step(); // the clip starts in this frame
        // The clip lasts 0.1 seconds, five frames, none of them the one it started in: four reach
        // 0.08 and the next one ends it.
        t.Step(4);
        EXPECT_TRUE(source.IsPlaying());
        t.Step();
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(AudioSourceTest, PlayRestartsAPlayingClipFromItsBeginning) {
    source.clip = theme;
    source.Play();
    t.Advance(0.5);
    source.Play();
    EXPECT_EQ(source.PlayPositionSeconds(), 0.0);

    // This is 0.98 seconds after the second start but 1.48 after the first, so a source still
    // counting from the first would be silent.
    t.Advance(0.98);
    EXPECT_TRUE(source.IsPlaying()); // the first start would have ended by now
    t.Step();
    EXPECT_FALSE(source.IsPlaying());

    ASSERT_EQ(source.History().size(), 2u);
    // Times in the history are on the unscaled clock, which stands at 0 in a fresh test engine.
    EXPECT_EQ(source.History()[0].unscaledTime, 0.0);
    EXPECT_NEAR(source.History()[1].unscaledTime, 0.5, 1e-9);
    EXPECT_EQ(source.History()[1].clip, "theme");
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAndEndsAtTheEndOfThePassWhenTheLoopIsTurnedOff) {
    source.clip = theme;
    source.loop = true;
    source.Play();
    // Two whole passes of one second and half of a third, so the position is 0.5 and not 2.5.
    t.Advance(2.5);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.PlayPositionSeconds(), 0.5, 1e-9);

    // The flag is heeded while the clip sounds. Turning it off lets the current pass finish: 0.5
    // plus 0.48 is 0.98, and one frame more ends it.
    source.loop = false;
    t.Advance(0.48);
    EXPECT_TRUE(source.IsPlaying());
    t.Step();
    EXPECT_FALSE(source.IsPlaying());
    // Neither the wraps nor the final end add a record.
    EXPECT_EQ(Kinds(source), std::vector<EventKind>{EventKind::Play});
}

TEST_F(AudioSourceTest, AOneShotSoundsOverTheClipAtTheScaledVolumeAndEndsAtItsOwnLength) {
    source.SetVolume(0.8f);
    source.clip = theme;
    source.Play();
    t.Advance(0.2);
    // The second argument scales the source's own volume: 0.8 times 0.5 is the 0.4 recorded in the
    // history.
    source.PlayOneShot(click, 0.5f);
    ASSERT_EQ(source.OneShots().size(), 1u);
    EXPECT_EQ(source.OneShots()[0].clip, click);

    t.Advance(0.08);
    EXPECT_EQ(source.OneShots().size(), 1u);
    EXPECT_NEAR(source.OneShots()[0].positionSeconds, 0.08, 1e-9);
    // This frame brings the one-shot to its 0.1 seconds and removes it. The clip underneath has
    // counted 0.2 + 0.08 + 0.02 = 0.3 and is not disturbed.
    t.Step();
    EXPECT_TRUE(source.OneShots().empty());
    EXPECT_TRUE(source.IsPlaying()); // the clip goes on
    EXPECT_NEAR(source.PlayPositionSeconds(), 0.3, 1e-9);

    ASSERT_EQ(source.History().size(), 2u);
    const auto& shot = source.History()[1];
    EXPECT_EQ(shot.kind, EventKind::OneShot);
    EXPECT_EQ(shot.clip, "click");
    EXPECT_FLOAT_EQ(shot.volume, 0.4f);
    EXPECT_NEAR(shot.unscaledTime, 0.2, 1e-9);
}

TEST_F(AudioSourceTest, AOneShotAloneKeepsTheSourcePlayingUntilItEnds) {
    // Game time stands still, so the one-shot can end only by unscaled time. No clip is set:
    // IsPlaying has to take one-shots into account by itself.
    t->Time().SetTimeScale(0);
    source.PlayOneShot(click);
    EXPECT_TRUE(source.IsPlaying());
    t.Advance(0.08);
    EXPECT_TRUE(source.IsPlaying());
    t.Step();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopSilencesTheClipAndEveryOneShotAndIsRecordedOnlyWhenSomethingSounded) {
    source.clip = theme;
    source.Play();
    source.PlayOneShot(click);
    // The same clip twice gives two overlapping one-shots; the second does not replace the first,
    // as the two records below show.
    source.PlayOneShot(click);
    t.Step();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.OneShots().empty());
    EXPECT_EQ(source.PlayPositionSeconds(), 0.0);

    // With nothing sounding, this call adds no record. The first Stop made a single one for all
    // three sounds, with an empty clip name because it belongs to no one clip.
    source.Stop();
    EXPECT_EQ(Kinds(source), (std::vector<EventKind>{EventKind::Play, EventKind::OneShot,
                                                     EventKind::OneShot, EventKind::Stop}));
    EXPECT_EQ(source.History().back().clip, "");
    t.Advance(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AnEmptyClipOrOneOfNoLengthPlaysNothingAndLogsNothing) {
    for (const AudioClip& silent : {AudioClip{}, AudioClip{"silence", 0.0}}) {
        SCOPED_TRACE(silent.Name());
        source.clip = theme;
        source.Play();
        source.clip = silent;
        // Playing a clip without sound still silences the theme, but as no Stop: a Stop record
        // would have an empty clip name, and the last record is still the theme's start.
        source.Play();
        EXPECT_FALSE(source.IsPlaying());
        source.PlayOneShot(silent);
        EXPECT_TRUE(source.OneShots().empty());
        EXPECT_EQ(source.History().back().clip, "theme"); // neither was recorded
    }
    EXPECT_TRUE(t.Log().Lines().empty());
}

TEST_F(AudioSourceTest, AHiddenSourceFallsSilentAndDoesNotStart) {
    source.clip = theme;
    source.Play();
    source.PlayOneShot(click);
    // Hiding the object stops the clip and the one-shot, and records that like a call to Stop.
    speaker.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Kinds(source).back(), EventKind::Stop);

    source.Play();
    source.PlayOneShot(click);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(t.Log().Contains("audio source on 'speaker' is hidden: 'theme' not played"));
    EXPECT_TRUE(t.Log().Contains("audio source on 'speaker' is hidden: 'click' not played"));

    speaker.SetActive(true);
    // The object is visible again, so the refusal now comes from the disabled component alone.
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

TEST(AudioSourceCreate, PlayOnCreateStartsWhenTheSourceIsCreatedAndEnabled) {
    for (bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        TestEngine t;
        auto& object = t->CreateObject("music");
        // The object stays hidden while the source is set up, so the clip and the flag are in
        // place when showing it creates the source.
        object.SetActive(false);
        auto& source = object.Add<AudioSource>();
        source.clip = AudioClip("theme", 1.0);
        source.playOnCreate = true;
        source.SetEnabled(enabled);
        object.SetActive(true);
        EXPECT_EQ(source.IsPlaying(), enabled);
        // A disabled source skips its start without a log line, unlike an explicit Play on a
        // hidden one.
        EXPECT_TRUE(t.Log().Lines().empty());
    }
}

TEST_F(AudioSourceTest, VolumeIsKeptWithinZeroAndOne) {
    // Values beyond either end become exactly 0 or 1, so the results can be compared without a
    // tolerance.
    const struct {
        float set, expected;
    } cases[] = {{-0.5f, 0.0f}, {0.0f, 0.0f}, {0.3f, 0.3f}, {1.0f, 1.0f}, {1.7f, 1.0f}};
    for (const auto& c : cases) {
        source.SetVolume(c.set);
        EXPECT_EQ(source.Volume(), c.expected) << c.set;
    }
}

TEST_F(AudioSourceTest, HistoryKeepsOnlyTheLatestEvents) {
    // With 44 starts over the limit, the oldest 44, c0 to c43, are dropped and c44 becomes the
    // first.
    const std::size_t total = AudioSource::kHistoryLimit + 44;
    for (std::size_t i = 0; i < total; ++i) {
        source.clip = AudioClip("c" + std::to_string(i), 1.0);
        source.Play();
    }
    ASSERT_EQ(source.History().size(), AudioSource::kHistoryLimit);
    EXPECT_EQ(source.History().front().clip, "c44");
    EXPECT_EQ(source.History().back().clip, "c" + std::to_string(total - 1));
}

} // namespace
