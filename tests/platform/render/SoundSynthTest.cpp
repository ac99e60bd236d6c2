// The game's sounds as our own synthesis makes them: which sound a clip's name gets, that each
// is heard and stays in range, that effects are short, and that the tracks loop without a seam.
#include "platform/render/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using render::SoundSynth;
using Kind = SoundSynth::Kind;

// Checks the synthesis by calling it directly and reading the numbers it returns. KindOf turns a
// clip's name into a kind, and Sample turns a kind, a sample index and a total length into one
// value, so the tests can read a sound at whichever points matter. kRate converts seconds into
// sample counts and is 64-bit to match the loop counters.
constexpr std::int64_t kRate = SoundSynth::kSampleRate;

TEST(SoundSynthTest, AClipsNameChoosesItsSound) {
    // Several names hold more than one telling word, so the table also fixes which wins: "sniper
    // rifle shot" must be HeavyShot although "RifleShot" is Shot, and "bgAmbience" must not become
    // a track because of its "bg".
    const struct {
        const char* name;
        Kind kind;
    } cases[] = {
        {"bgMusicUI", Kind::MenuTrack},
        {"MenuTheme", Kind::MenuTrack},
        {"bgMusicGamePlay", Kind::MissionTrack},
        {"mission_music", Kind::MissionTrack},
        {"ButtonSound", Kind::Click},
        {"click", Kind::Click},
        {"RifleShot", Kind::Shot},
        {"ShotgunShot", Kind::HeavyShot},
        {"sniper rifle shot", Kind::HeavyShot},
        {"KnifeSwish", Kind::Swish},
        {"Reload", Kind::Reload},
        {"WallImpact", Kind::Impact},
        {"EnemyDeath", Kind::Death},
        {"Footstep", Kind::Step},
        {"fire", Kind::Shot},
        {"EnemyHit", Kind::Hit},
        {"PlayerHurt", Kind::Hit},
        {"bgAmbience", Kind::Ambience},
        {"wind", Kind::Ambience},
        {"doorbell", Kind::Neutral},
        {"", Kind::Neutral},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SoundSynth::KindOf(c.name), c.kind);
    }
}

TEST(SoundSynthTest, EverySoundIsHeardWithinRangeAndEffectsAreShort) {
    const struct {
        Kind kind;
        double heardFor; // seconds after which it is silent (0: all along)
    } cases[] = {{Kind::MenuTrack, 0},   {Kind::MissionTrack, 0}, {Kind::Click, 0.08},
                 {Kind::Shot, 0.8},      {Kind::Hit, 0.5},        {Kind::Neutral, 0},
                 {Kind::HeavyShot, 1.5}, {Kind::Swish, 0.2},      {Kind::Reload, 0.5},
                 {Kind::Impact, 0.3},    {Kind::Death, 1.2},      {Kind::Step, 0.2}};
    // Four seconds outlast the longest limit below, 1.5 s, so every limited kind has a silent tail
    // to measure.
    const std::int64_t length = 4 * kRate;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        double loudest = 0, energy = 0, late = 0;
        for (std::int64_t i = 0; i < length; ++i) {
            const float s = SoundSynth::Sample(c.kind, i, length);
            ASSERT_LE(std::abs(s), 1.0f);
            loudest = std::max(loudest, double(std::abs(s)));
            energy += double(s) * s;
            // For a Shot this watches from sample 0.8 * kRate to the end. Kinds with a limit of 0
            // never enter, so their late stays 0 and passes the check below.
            if (c.heardFor > 0 && i >= std::int64_t(c.heardFor * kRate))
                late = std::max(late, double(std::abs(s)));
        }
        EXPECT_GT(loudest, 0.05);
        EXPECT_GT(energy, 0.0);
        EXPECT_LT(late, 0.001) << "still sounding after " << c.heardFor << " s";
        // Indexes just outside 0 to length - 1 must give exact silence, not merely a quiet value.
        EXPECT_EQ(SoundSynth::Sample(c.kind, -1, length), 0.0f);
        EXPECT_EQ(SoundSynth::Sample(c.kind, length, length), 0.0f);
    }
}

TEST(SoundSynthTest, ATrackLoopsWithoutASeamWhateverItsLength) {
    for (const Kind kind : {Kind::MenuTrack, Kind::MissionTrack, Kind::Ambience, Kind::Neutral})
        for (const double seconds : {1.0, 7.3, 30.0}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + std::to_string(seconds));
            // The cast drops any part of a sample, and 7.3 s tries a length that is not a whole
            // number of seconds.
            const auto length = static_cast<std::int64_t>(seconds * kRate);
            // Around the loop point both ends are near silence, so wrapping makes no click.
            for (std::int64_t i = 0; i < 8; ++i) {
                // With both ends below 0.02, the jump from the last sample to the first stays
                // under 0.04.
                EXPECT_LT(std::abs(SoundSynth::Sample(kind, i, length)), 0.02f);
                EXPECT_LT(std::abs(SoundSynth::Sample(kind, length - 1 - i, length)), 0.02f);
            }
        }
}

} // namespace
