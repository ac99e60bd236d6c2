// Music start, stop and switch with their fades, the click, the stored flags, and which copy
// of the controller survives. Fades run on wall time, so they go on while the game is paused.
#include "audio/SoundController.h"

#include "platform/engine/Engine.h"
#include "state/DatabaseManager.h"
#include "state/StoredReads.h"

#include <string>
#include <utility>
#include <variant>

namespace {
constexpr std::string_view kSfxKey = "IsSFXEnabled";
constexpr std::string_view kMusicKey = "IsMusicEnabled";
} // namespace

SoundController* SoundController::Instance() {
    if (instance.Get() == nullptr) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        instance = running ? running->FindFirst<SoundController>() : nullptr;
    }
    return instance.Get();
}

bool SoundController::IsSFXEnabled() {
    return StoredBoolOrDefault(kSfxKey, true);
}

void SoundController::SetIsSFXEnabled(bool enabled) {
    DatabaseManager::SetBool(kSfxKey, enabled);
}

bool SoundController::IsMusicEnabled() {
    return StoredBoolOrDefault(kMusicKey, true);
}

void SoundController::SetIsMusicEnabled(bool enabled) {
    DatabaseManager::SetBool(kMusicKey, enabled);
}

void SoundController::OnCreated() {
    engine::Engine& running = engine::Engine::Current();
    running.KeepAcrossLoads(Object());
    Init(); // a copy may sound its own music for the one frame it lives
    SoundController* registered = instance.Get();
    if (registered && registered != this) {
        running.Destroy(Object());
    } else {
        instance = this;
    }
}

void SoundController::Init() {
    if (engine::AudioSource* effects = Effects()) effects->SetVolume(sfxVolume);
    PlayBGMusic();
}

void SoundController::PlayBGMusic() {
    engine::AudioSource* music = Music();
    if (!music || !IsMusicEnabled() || music->IsPlaying()) return;
    music->Play();
    engine::Engine::Current().Tweens().Volume(*music, musicVolume, musicFadeInDuration);
}

void SoundController::StopBGMusic() {
    engine::AudioSource* music = Music();
    if (!music || !music->IsPlaying()) return;
    engine::Engine::Current().Tweens().Volume(*music, 0.0f, musicFadeOutDuration);
    music->Stop();
}

void SoundController::EnableSFX() {
    SetIsSFXEnabled(true);
}

void SoundController::DisableSFX() {
    SetIsSFXEnabled(false);
}

void SoundController::EnableMusic() {
    SetIsMusicEnabled(true);
    PlayBGMusic();
}

void SoundController::DisableMusic() {
    SetIsMusicEnabled(false);
    StopBGMusic();
}

void SoundController::ChangeBGMusic(SoundClip clip) {
    engine::AudioSource* music = Music();
    if (!music) return;
    const engine::AudioClip track =
        clip == SoundClip::bgMusicGamePlay ? bgMusicGamePlay : bgMusicUI;
    if (!music->IsPlaying()) {
        music->clip = track; // heard when the music next starts
        return;
    }
    // Each switch finishes on its own, so of two quick ones the later track stays.
    engine::Engine::Current().Tweens().Volume(
        *music, 0.0f, musicFadeOutDuration, [self = engine::Ref<SoundController>(this), track] {
            SoundController* controller = self.Get();
            engine::AudioSource* source = controller ? controller->Music() : nullptr;
            if (!source) return;
            source->clip = track;
            source->Stop();
            controller->PlayBGMusic();
        });
}

void SoundController::PlaySound(SoundClip clip, float volume) {
    engine::AudioSource* effects = Effects();
    if (!effects) return;
    effects->SetVolume(volume);
    if (clip == SoundClip::ButtonSound && IsSFXEnabled()) effects->PlayOneShot(ButtonSound);
}

engine::AudioSource* SoundController::Music() const {
    engine::AudioSource* music = bgMusicAudioSource.Get();
    if (!music)
        engine::LogError("SoundController on '" + Object().Name() + "': no music audio source");
    return music;
}

engine::AudioSource* SoundController::Effects() const {
    engine::AudioSource* effects = sfxAudioSource.Get();
    if (!effects)
        engine::LogError("SoundController on '" + Object().Name() + "': no effects audio source");
    return effects;
}

bool SoundController::CallOperation(std::string_view name,
                                    const engine::OperationArgument& argument) {
    using Operation = void (SoundController::*)();
    static constexpr std::pair<std::string_view, Operation> kOperations[] = {
        {"Init", &SoundController::Init},
        {"PlayBGMusic", &SoundController::PlayBGMusic},
        {"StopBGMusic", &SoundController::StopBGMusic},
        {"EnableSFX", &SoundController::EnableSFX},
        {"DisableSFX", &SoundController::DisableSFX},
        {"EnableMusic", &SoundController::EnableMusic},
        {"DisableMusic", &SoundController::DisableMusic},
    };
    for (const auto& [operation, call] : kOperations) {
        if (name == operation) {
            (this->*call)();
            return true;
        }
    }
    if (name == "ChangeBGMusic") {
        if (const int* clip = std::get_if<int>(&argument)) {
            ChangeBGMusic(static_cast<SoundClip>(*clip));
        } else {
            engine::LogError("ChangeBGMusic: the argument is not a sound clip");
        }
        return true;
    }
    return Component::CallOperation(name, argument);
}
