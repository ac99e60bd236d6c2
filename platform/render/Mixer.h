// The voices being heard and their mixing: the main thread states once a frame which voices
// should sound (Sync), the sound device's thread pulls samples (Mix). A sounding voice keeps its
// own position, so sound stays smooth between frames; a new one starts where the world says; one
// no longer stated stops. Knows no sound device.
#pragma once

#include "platform/render/SoundSynth.h"

#include <compare>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace render {

class Mixer {
public:
    // Names one playing of one sound by one source.
    struct VoiceKey {
        std::uintptr_t source = 0;
        std::string clip;
        std::int64_t startedNanos = 0;
        int ordinal = 0; // among equal keys
        friend auto operator<=>(const VoiceKey&, const VoiceKey&) = default;
    };
    struct Request {
        VoiceKey key;
        SoundSynth::Kind kind = SoundSynth::Kind::Neutral;
        std::int64_t length = 0;   // samples
        std::int64_t position = 0; // samples from the start, where a new voice begins
        float volume = 1.0f;
        bool loop = false;
    };

    void Sync(const std::vector<Request>& wanted);
    // Fills `out` with the sum of the voices, kept within -1..1. Volume changes glide over the
    // buffer rather than jump.
    void Mix(float* out, std::size_t count);
    std::size_t VoiceCount() const;

private:
    struct Voice {
        Request request;
        std::int64_t cursor;
        float gain;
    };

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
};

} // namespace render
