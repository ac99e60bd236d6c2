// The sound device and the reading of audio sources. A playing of a clip is known by its source,
// its name and the moment of its last Play, so a restart is heard as a restart.
#include "platform/render/AudioOutput.h"

#include "platform/engine/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

constexpr double kLongestClipSeconds = 24.0 * 3600.0;

void Fill(void* mixer, Uint8* stream, int bytes) {
    // SDL's own buffer, allocated for samples of the format the device was opened with.
    static_cast<Mixer*>(mixer)->Mix(static_cast<float*>(static_cast<void*>(stream)),
                                    static_cast<std::size_t>(bytes) / sizeof(float));
}

std::int64_t Samples(double seconds) {
    if (!(seconds > 0.0)) return 0;
    return std::llround(std::min(seconds, kLongestClipSeconds) * SoundSynth::kSampleRate);
}

// The moment of the last Play still on record; 0 when it has been pushed out of it.
std::int64_t LastPlayNanos(const engine::AudioSource& source) {
    const auto& history = source.History();
    const auto it = std::find_if(history.rbegin(), history.rend(), [](const auto& e) {
        return e.kind == engine::AudioSource::EventKind::Play;
    });
    return it == history.rend() ? 0 : engine::Clock::ToNanos(it->unscaledTime);
}

} // namespace

AudioOutput::~AudioOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_); // waits for the device's thread to leave the mixer
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool AudioOutput::Open() {
    if (device_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::LogWarning(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SoundSynth::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Fill;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0); // SDL converts to the device
    if (!device_) {
        engine::LogWarning(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, paused_ ? 1 : 0);
    return true;
}

void AudioOutput::SetPaused(bool paused) {
    paused_ = paused;
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

SoundSynth::Kind AudioOutput::KindOf(const std::string& clipName) {
    const SoundSynth::Kind kind = SoundSynth::KindOf(clipName);
    if (kind == SoundSynth::Kind::Neutral && unknownNamesLogged_.insert(clipName).second)
        engine::LogInfo("sound '" + clipName + "' is not one the game makes: a soft tone plays");
    return kind;
}

void AudioOutput::Follow(const engine::Engine& world) {
    std::vector<Mixer::Request> wanted;
    for (const engine::AudioSource* source : world.FindAll<engine::AudioSource>()) {
        if (!source->IsActiveAndEnabled()) continue;
        const auto id = reinterpret_cast<std::uintptr_t>(source);
        const float volume = source->Volume();
        if (source->IsClipPlaying() && source->clip) {
            const engine::AudioClip& clip = source->clip;
            Mixer::VoiceKey key{id, clip.Name(), LastPlayNanos(*source), 0};
            wanted.push_back({std::move(key), KindOf(clip.Name()), Samples(clip.LengthSeconds()),
                              Samples(source->PlayPositionSeconds()), volume, source->loop});
        }
        for (const engine::AudioSource::Voice& shot : source->OneShots()) {
            // The same sound started twice in one moment is heard twice; 0 is the clip itself.
            int ordinal = 1;
            for (const Mixer::Request& earlier : wanted)
                if (earlier.key.source == id && earlier.key.ordinal > 0 &&
                    earlier.key.startedNanos == shot.startedNanos &&
                    earlier.key.clip == shot.clip.Name())
                    ++ordinal;
            Mixer::VoiceKey key{id, shot.clip.Name(), shot.startedNanos, ordinal};
            wanted.push_back({std::move(key), KindOf(shot.clip.Name()),
                              Samples(shot.clip.LengthSeconds()), Samples(shot.positionSeconds),
                              std::max(volume * shot.volumeScale, 0.0f), false});
        }
    }
    mixer_.Sync(wanted);
}

} // namespace render
