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
    // The ref reads empty both before any registration and after the registered controller is
    // destroyed, so either case searches again. A search that finds none leaves it empty and the
    // next call retries.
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
    engine::Engine& running = Host();
    running.KeepAcrossLoads(Object());
    Init(); // a copy may sound its own music for the one frame it lives
    // Instance() can have registered this very component through its search already, so meeting
    // itself here must not count as being a copy. Giving way destroys the whole object, not just
    // this component.
    SoundController* registered = instance.Get();
    if (registered && registered != this) {
        running.Destroy(Object());
    } else {
        instance = this;
    }
}

void SoundController::Init() {
    // Holds until the first PlaySound, which overwrites the source's volume with its own argument.
    if (engine::AudioSource* effects = Effects()) effects->SetVolume(sfxVolume);
    PlayBGMusic();
}

// Repeated calls change nothing while the source plays: the early return keeps the track from
// restarting and from getting a second fade.
void SoundController::PlayBGMusic() {
    engine::AudioSource* music = Music();
    if (!music || !IsMusicEnabled() || music->IsPlaying()) return;
    music->Play();
    Host().Tweens().Volume(*music, musicVolume, musicFadeInDuration);
}

void SoundController::StopBGMusic() {
    engine::AudioSource* music = Music();
    if (!music || !music->IsPlaying()) return;
    Host().Tweens().Volume(*music, 0.0f, musicFadeOutDuration);
    music->Stop();
}

void SoundController::EnableSFX() {
    SetIsSFXEnabled(true);
}

void SoundController::DisableSFX() {
    SetIsSFXEnabled(false);
}

void SoundController::EnableMusic() {
    // Stored first, because PlayBGMusic reads the flag back and would return at once if it were
    // still false.
    SetIsMusicEnabled(true);
    PlayBGMusic();
}

void SoundController::DisableMusic() {
    // Storing the flag also holds back a track switch still fading: its callback restarts music
    // through PlayBGMusic, which then finds the flag off.
    SetIsMusicEnabled(false);
    StopBGMusic();
}

void SoundController::ChangeBGMusic(SoundClip clip) {
    engine::AudioSource* music = Music();
    if (!music) return;
    // Picked before the fade and captured by value, so the callback puts on this track even if the
    // clip fields change meanwhile.
    const engine::AudioClip track =
        clip == SoundClip::bgMusicGamePlay ? bgMusicGamePlay : bgMusicUI;
    if (!music->IsPlaying()) {
        music->clip = track; // heard when the music next starts
        return;
    }
    // Each switch finishes on its own, so of two quick ones the later track stays.
    Host().Tweens().Volume(
        *music, 0.0f, musicFadeOutDuration, [self = engine::Ref<SoundController>(this), track] {
            // The controller can be destroyed before the fade ends, so the callback holds a ref
            // and looks up both controller and source again instead of keeping raw pointers.
            SoundController* controller = self.Get();
            engine::AudioSource* source = controller ? controller->Music() : nullptr;
            if (!source) return;
            source->clip = track;
            // Stop has to come before PlayBGMusic, which returns early on a playing source and
            // would leave the new track unstarted at volume 0. With the default fields the music
            // then rises from 0 to 0.5 in 2 seconds.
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
    // A missing source is logged on each call and returned as null; callers then return without
    // doing anything.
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

const engine::OperationTable SoundController::kOperations{{
    engine::Operation<&SoundController::Init>("Init"),
    engine::Operation<&SoundController::PlayBGMusic>("PlayBGMusic"),
    engine::Operation<&SoundController::StopBGMusic>("StopBGMusic"),
    engine::Operation<&SoundController::EnableSFX>("EnableSFX"),
    engine::Operation<&SoundController::DisableSFX>("DisableSFX"),
    engine::Operation<&SoundController::EnableMusic>("EnableMusic"),
    engine::Operation<&SoundController::DisableMusic>("DisableMusic"),
    engine::Operation<&SoundController::ChangeBGMusic>(
        "ChangeBGMusic",
        {engine::LogLevel::Error, "ChangeBGMusic: the argument is not a sound clip"}),
}};
