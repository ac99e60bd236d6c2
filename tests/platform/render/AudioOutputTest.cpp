// The audio sources' state turned into sound, pulled from the mixer as the sound device would:
// music that loops and stops, one-shots that end, volume, restarts, and play positions that
// stay smooth from one frame to the next. No sound device is needed.
#include "tests/support/TestEngine.h"

#include "platform/engine/AudioSource.h"
#include "platform/render/AudioOutput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::AudioClip;
using engine::AudioSource;
using render::AudioOutput;
using render::SoundSynth;
using testing_support::TestEngine;

constexpr std::size_t kBuffer = 960; // one 0.02 s frame at 48 kHz

std::vector<float> Pull(AudioOutput& out, std::size_t count = kBuffer) {
    std::vector<float> samples(count);
    out.Voices().Mix(samples.data(), samples.size());
    return samples;
}

double Loudness(const std::vector<float>& samples) {
    double sum = 0;
    for (const float s : samples)
        sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

struct AudioOutputTest : ::testing::Test {
    TestEngine t;
    AudioOutput out;

    AudioSource& Source(const char* name, AudioClip clip, bool loop = false) {
        auto& source = t->CreateObject(name).Add<AudioSource>();
        source.clip = std::move(clip);
        source.loop = loop;
        return source;
    }
    // An engine frame, then the output follows it, as the front end does.
    void Frame() {
        t.Step();
        out.Follow(t.Engine());
    }
};

TEST_F(AudioOutputTest, LoopingMusicPlaysPastItsEndUntilItIsStopped) {
    AudioSource& music = Source("BGSound", AudioClip("bgMusicUI", 0.5), true);
    out.Follow(t.Engine());
    EXPECT_EQ(Loudness(Pull(out)), 0.0) << "nothing before Play";
    music.Play();
    for (int frame = 0; frame < 60; ++frame) { // 1.2 s: more than twice round the clip
        Frame();
        std::vector<float> heard = Pull(out);
        if (frame % 20 == 5) {
            EXPECT_GT(Loudness(heard), 0.01) << "frame " << frame;
        }
    }
    EXPECT_EQ(out.Voices().VoiceCount(), 1u);
    music.Stop();
    Frame();
    EXPECT_EQ(Loudness(Pull(out)), 0.0);
    EXPECT_EQ(out.Voices().VoiceCount(), 0u);
}

TEST_F(AudioOutputTest, AVoiceKeepsItsOwnPositionBetweenFramesAndARestartStartsAgain) {
    AudioSource& music = Source("BGSound", AudioClip("bgMusicGamePlay", 2.0), true);
    music.Play();
    out.Follow(t.Engine());
    const std::int64_t length = 2 * SoundSynth::kSampleRate;
    std::vector<float> heard;
    // Pulls of an odd size that do not match the frames: the sound must still run on sample
    // by sample, not jump to where the engine's clock says at each frame.
    for (int i = 0; i < 5; ++i) {
        const std::vector<float> part = Pull(out, 700);
        heard.insert(heard.end(), part.begin(), part.end());
        Frame();
    }
    for (std::size_t i = 0; i < heard.size(); ++i)
        ASSERT_FLOAT_EQ(heard[i], SoundSynth::Sample(SoundSynth::Kind::MissionTrack,
                                                     static_cast<std::int64_t>(i), length))
            << "sample " << i;

    music.Play(); // from the top again
    Frame();
    const std::vector<float> again = Pull(out, 700);
    const std::int64_t start =
        static_cast<std::int64_t>(music.PlayPositionSeconds() * 48000.0 + 0.5);
    for (std::size_t i = 0; i < again.size(); ++i)
        ASSERT_FLOAT_EQ(again[i], SoundSynth::Sample(SoundSynth::Kind::MissionTrack,
                                                     start + static_cast<std::int64_t>(i), length));
}

TEST_F(AudioOutputTest, AOneShotIsHeardOverTheMusicAndEndsWithItsClip) {
    AudioSource& effects = Source("SFX", AudioClip());
    effects.PlayOneShot(AudioClip("ButtonSound", 0.1));
    out.Follow(t.Engine());
    EXPECT_GT(Loudness(Pull(out)), 0.01);
    EXPECT_EQ(out.Voices().VoiceCount(), 1u);
    t.Advance(0.08);
    out.Follow(t.Engine());
    EXPECT_EQ(out.Voices().VoiceCount(), 1u) << "just before the clip's end";
    t.Advance(0.02);
    out.Follow(t.Engine());
    EXPECT_EQ(out.Voices().VoiceCount(), 0u) << "at its end";
    EXPECT_EQ(Loudness(Pull(out)), 0.0);
}

TEST_F(AudioOutputTest, VolumeScalesTheSoundAndTwoEqualOneShotsAtOnceAreBothHeard) {
    // Two outputs over the same world: one hears a source at full volume, the other at half.
    AudioSource& loud = Source("Loud", AudioClip("RifleShot", 0.5));
    loud.PlayOneShot(AudioClip("RifleShot", 0.5));
    AudioOutput alone;
    alone.Follow(t.Engine());
    const std::vector<float> once = Pull(alone);

    loud.SetVolume(0.5f);
    loud.Stop();
    loud.PlayOneShot(AudioClip("RifleShot", 0.5));
    loud.PlayOneShot(AudioClip("RifleShot", 0.5)); // the same moment: twice as loud, at half
    out.Follow(t.Engine());
    const std::vector<float> twiceAtHalf = Pull(out);
    for (std::size_t i = 0; i < once.size(); ++i)
        ASSERT_NEAR(twiceAtHalf[i], once[i], 1e-6f) << "sample " << i;

    loud.SetVolume(0.25f); // a fade step: glides over the next buffer, then holds
    out.Follow(t.Engine());
    const std::vector<float> gliding = Pull(out);
    const std::vector<float> held = Pull(out);
    const auto shot = [](std::size_t i) {
        return SoundSynth::Sample(SoundSynth::Kind::Shot, static_cast<std::int64_t>(i), 24000);
    };
    for (std::size_t i = 0; i < kBuffer; ++i) {
        const float gain = 0.5f - 0.25f * static_cast<float>(i + 1) / kBuffer;
        ASSERT_NEAR(gliding[i], 2 * gain * shot(kBuffer + i), 1e-5f) << "sample " << i;
        ASSERT_NEAR(held[i], 2 * 0.25f * shot(2 * kBuffer + i), 1e-5f) << "sample " << i;
    }
}

TEST_F(AudioOutputTest, AnUnknownClipPlaysASoftToneAndIsLoggedOnce) {
    Source("A", AudioClip("doorbell", 1.0)).Play();
    Source("B", AudioClip("doorbell", 1.0)).Play();
    Frame();
    Frame();
    EXPECT_GT(Loudness(Pull(out)), 0.01);
    EXPECT_EQ(t.Log().Count("sound 'doorbell' is not one the game makes: a soft tone plays"), 1u);
}

TEST_F(AudioOutputTest, AHiddenSourceFallsSilent) {
    AudioSource& music = Source("BGSound", AudioClip("bgMusicUI", 1.0), true);
    music.Play();
    Frame();
    EXPECT_GT(Loudness(Pull(out)), 0.0);
    music.Object().SetActive(false);
    Frame();
    EXPECT_EQ(Loudness(Pull(out)), 0.0);
}

} // namespace
