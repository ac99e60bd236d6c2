// Voice bookkeeping and the sum. Runs on the device's thread too: no allocation in Mix.
#include "platform/render/Mixer.h"

#include <algorithm>

namespace render {

// Builds the new list from `wanted` and swaps it in, so a voice not named there is gone. Keys
// within one call must differ, which is what `ordinal` is for.
void Mixer::Sync(const std::vector<Request>& wanted) {
    std::vector<Voice> next;
    next.reserve(wanted.size());
    std::lock_guard lock(mutex_);
    for (const Request& request : wanted) {
        // An empty sound would make the modulo below divide by zero.
        if (request.length <= 0) continue;
        const auto it = std::find_if(voices_.begin(), voices_.end(),
                                     [&](const Voice& v) { return v.request.key == request.key; });
        if (it != voices_.end()) {
            Voice voice = std::move(*it);
            // Cursor and gain survive, so the sound plays on and Mix glides from the old gain to
            // the new volume.
            voice.request = request;
            next.push_back(std::move(voice));
            continue;
        }
        std::int64_t cursor = std::max<std::int64_t>(request.position, 0);
        // A loop 100 samples long asked to start at 250 starts at 50; a single playing past its
        // end stays there, silent.
        if (request.loop) cursor %= request.length;
        next.push_back({request, cursor, request.volume});
    }
    voices_ = std::move(next);
}

void Mixer::Mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    if (count == 0) return;
    std::lock_guard lock(mutex_);
    for (Voice& voice : voices_) {
        const Request& r = voice.request;
        // Going from gain 0.2 to 0.6 over 400 samples adds 0.001 per sample.
        const float step = (r.volume - voice.gain) / static_cast<float>(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (voice.cursor >= r.length) {
                if (!r.loop) break; // over: silent until the world lets it go
                voice.cursor = 0;
            }
            voice.gain += step;
            out[i] += voice.gain * SoundSynth::Sample(r.kind, voice.cursor, r.length);
            ++voice.cursor;
        }
        // Lands exactly on the target, removing rounding drift and covering a voice that broke off
        // early.
        voice.gain = r.volume;
    }
    // Clamping waits for the full sum, as voices may cancel each other out.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Counts finished voices too, until Sync drops them.
std::size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

} // namespace render
