// The world's audio sources played for real through an SDL2 sound device: each frame it reads
// every shown source's state (its clip playing or not, looping, volume, position, one-shots)
// and tells the mixer which voices should sound, so starts, stops, restarts and fades follow
// the sources. Without a sound device the game goes on silent (logged once).
#pragma once

#include "platform/render/Mixer.h"

#include <cstdint>
#include <set>
#include <string>

namespace engine {
class Engine;
}

namespace render {

class AudioOutput {
public:
    AudioOutput() = default;
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default sound device and starts pulling from the mixer. False when there is none.
    bool Open();
    bool IsOpen() const { return device_ != 0; }

    // Reads the sources of the running world; call once a frame.
    void Follow(const engine::Engine& world);

    // Silent while the app is away; each voice keeps its place, so music goes on from there.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // What is heard; tests pull samples from it directly when no device is open.
    Mixer& Voices() { return mixer_; }

private:
    SoundSynth::Kind KindOf(const std::string& clipName);

    Mixer mixer_;
    std::uint32_t device_ = 0;
    bool paused_ = false;
    std::set<std::string, std::less<>> unknownNamesLogged_;
};

} // namespace render
