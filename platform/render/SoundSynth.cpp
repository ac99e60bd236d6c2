// Simple synthesis: sine and triangle notes with short envelopes over chord progressions for
// the tracks; decaying blips and noise bursts for the effects. Noise comes from a hash of the
// sample index, so every run sounds the same.
#include "platform/render/SoundSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace render {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double Hz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

double SineAt(double hz, double t) {
    return std::sin(kTwoPi * hz * t);
}

double TriangleAt(double hz, double t) {
    const double phase = hz * t - std::floor(hz * t);
    return 4.0 * std::abs(phase - 0.5) - 1.0;
}

double Noise(std::int64_t index) {
    auto x = static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return static_cast<double>(x >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

// A note's loudness from its start (0) to its end (1): quick attack, gentle fall, quick release.
double NoteEnvelope(double place) {
    const double attack = std::min(place / 0.04, 1.0);
    const double release = std::min((1.0 - place) / 0.08, 1.0);
    return attack * release * std::exp(-2.5 * place);
}

struct Progression {
    double noteSeconds;
    int chords[4][3]; // midi notes of each chord's arpeggio
    int bass[4];
    double leadLevel, bassLevel;
    bool pulsingBass;
};

constexpr Progression kMenu{
    0.3,  {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}}, {45, 41, 36, 43}, 0.22, 0.18,
    false};
constexpr Progression kMission{
    0.18, {{52, 55, 59}, {48, 52, 55}, {50, 54, 57}, {47, 51, 54}}, {40, 36, 38, 35}, 0.18, 0.24,
    true};

float Track(const Progression& p, std::int64_t index, std::int64_t length) {
    const double seconds = static_cast<double>(length) / SoundSynth::kSampleRate;
    const double notes = std::max(1.0, std::round(seconds / p.noteSeconds));
    const double at = static_cast<double>(index) * notes / static_cast<double>(length);
    const auto note = static_cast<std::int64_t>(at);
    const double place = at - static_cast<double>(note);
    const std::size_t chord = static_cast<std::size_t>(note / 8 % 4);
    const int lead = p.chords[chord][note % 3] + (note % 8 >= 6 ? 12 : 0);
    const double t = static_cast<double>(index) / SoundSynth::kSampleRate;
    double value = p.leadLevel * NoteEnvelope(place) * TriangleAt(Hz(lead), t);
    // The bass holds each chord; pulsing, it restarts on every note.
    const double bassPlace = p.pulsingBass ? place : (at - static_cast<double>(note / 8 * 8)) / 8.0;
    const double bassEnvelope = std::min({bassPlace / 0.02, (1.0 - bassPlace) / 0.05, 1.0});
    value += p.bassLevel * bassEnvelope * SineAt(Hz(p.bass[chord]), t);
    // A clip that ends inside a chord would cut the bass: fade the last moments.
    const double end = static_cast<double>(length - index) / SoundSynth::kSampleRate;
    return static_cast<float>(value * std::min(end / 0.01, 1.0));
}

// Noise smoothed between random values `period` samples apart: a soft, low rush.
double SmoothNoise(std::int64_t index, std::int64_t period) {
    const std::int64_t step = index / period;
    const double f = static_cast<double>(index % period) / static_cast<double>(period);
    const double eased = f * f * (3.0 - 2.0 * f);
    return Noise(step) + (Noise(step + 1) - Noise(step)) * eased;
}

bool Has(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

} // namespace

SoundSynth::Kind SoundSynth::KindOf(std::string_view clipName) {
    std::string name(clipName);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (Has(name, {"click", "button"})) return Kind::Click;
    if (Has(name, {"reload"})) return Kind::Reload;
    if (Has(name, {"knife", "swish"})) return Kind::Swish;
    if (Has(name, {"shotgun", "sniper", "heavy"})) return Kind::HeavyShot;
    if (Has(name, {"shot", "shoot", "fire", "gun"})) return Kind::Shot;
    if (Has(name, {"impact", "wall"})) return Kind::Impact;
    if (Has(name, {"death", "fall"})) return Kind::Death;
    if (Has(name, {"step", "foot"})) return Kind::Step;
    if (Has(name, {"hit", "hurt", "damage"})) return Kind::Hit;
    if (Has(name, {"gameplay", "mission"})) return Kind::MissionTrack;
    if (Has(name, {"menu", "ui", "music", "theme"})) return Kind::MenuTrack;
    if (Has(name, {"ambience", "ambient", "wind"})) return Kind::Ambience;
    return Kind::Neutral;
}

float SoundSynth::Sample(Kind kind, std::int64_t index, std::int64_t length) {
    if (index < 0 || index >= length) return 0.0f;
    const double t = static_cast<double>(index) / kSampleRate;
    switch (kind) {
    case Kind::MenuTrack:
        return Track(kMenu, index, length);
    case Kind::MissionTrack:
        return Track(kMission, index, length);
    case Kind::Click:
        return static_cast<float>(0.6 * std::exp(-t / 0.006) * SineAt(1800.0, t) *
                                  std::min(t / 0.0005, 1.0));
    case Kind::Shot:
        return static_cast<float>(0.55 * std::exp(-t / 0.05) * Noise(index) +
                                  0.45 * std::exp(-t / 0.08) * SineAt(90.0, t));
    case Kind::HeavyShot: // a deeper boom with a longer tail
        return static_cast<float>(0.5 * std::exp(-t / 0.09) * Noise(index) +
                                  0.5 * std::exp(-t / 0.15) * SineAt(55.0, t));
    case Kind::Swish: { // noise swelling and fading, pitched by a rising smoothing
        const double swell = std::sin(std::numbers::pi * std::min(t / 0.18, 1.0));
        return static_cast<float>(0.4 * swell * SmoothNoise(index, 3));
    }
    case Kind::Reload: { // the magazine out, then in
        const auto knock = [&](double at) {
            const double u = t - at;
            return u < 0 ? 0.0 : std::exp(-u / 0.01) * (0.6 * Noise(index) + 0.4 * SineAt(2400, u));
        };
        return static_cast<float>(0.45 * (knock(0.0) + knock(0.35)));
    }
    case Kind::Impact: // a dull knock
        return static_cast<float>(0.5 * std::exp(-t / 0.02) * SmoothNoise(index, 6) +
                                  0.3 * std::exp(-t / 0.03) * SineAt(180.0, t));
    case Kind::Death: { // a falling groan, then the thud of the body
        const double groan = t < 0.5 ? 0.25 * std::sin(std::numbers::pi * t / 0.5) *
                                           TriangleAt(std::max(160.0 - 140.0 * t, 60.0), t)
                                     : 0.0;
        const double u = t - 0.45;
        const double thud = u < 0 ? 0.0 : 0.5 * std::exp(-u / 0.06) * SineAt(60.0, u);
        return static_cast<float>(groan + thud);
    }
    case Kind::Step: // a soft low tap
        return static_cast<float>(0.3 * std::exp(-t / 0.015) * SmoothNoise(index, 20) *
                                  std::min(t / 0.002, 1.0));
    case Kind::Hit: {
        const double hz = std::max(300.0 - 1000.0 * t, 80.0);
        const double square = SineAt(hz, t) >= 0.0 ? 1.0 : -1.0;
        return static_cast<float>(0.35 * std::exp(-t / 0.04) * square);
    }
    case Kind::Ambience: {
        const double swell = 0.7 + 0.3 * std::sin(kTwoPi * t / 7.0);
        const double end = static_cast<double>(length - index) / kSampleRate;
        const double fade = std::min({t / 0.01, end / 0.01, 1.0}); // no click at the loop point
        return static_cast<float>(0.08 * swell * fade *
                                  (0.6 * SmoothNoise(index, 48) + 0.4 * SmoothNoise(index, 12)));
    }
    case Kind::Neutral: {
        // Short, so an unknown looping clip is a soft blip each pass, not an endless beep.
        const double end = static_cast<double>(length - index) / kSampleRate;
        const double fade = std::min({t / 0.01, end / 0.01, 1.0 - t / 0.3});
        return fade <= 0.0 ? 0.0f : static_cast<float>(0.15 * fade * SineAt(440.0, t));
    }
    }
    return 0.0f;
}

} // namespace render
