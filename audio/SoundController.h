// The game's one audio component: background music switched with fades, the button click, and
// the stored on/off flags for both. Lives across scene loads; later copies remove themselves.
// Reaches sound only through the engine's audio sources and tweens, the flags only through
// DatabaseManager; knows no screen.
#pragma once

#include "audio/SoundClip.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

class SoundController : public engine::ComponentOf<SoundController> {
public:
    float musicVolume = 0.5f;         // the music fades up to this
    float sfxVolume = 1.0f;           // the effects source's volume at start
    float musicFadeInDuration = 2.0f; // seconds of wall time
    float musicFadeOutDuration = 1.0f;
    engine::Ref<engine::AudioSource> bgMusicAudioSource;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    engine::AudioClip bgMusicGamePlay;
    engine::AudioClip bgMusicUI;
    engine::AudioClip ButtonSound;

    // The registered controller; when it is missing or destroyed, the first active one in the
    // loaded scenes, registered from then on. Null when there is none.
    static SoundController* Instance();

    // Stored under "IsSFXEnabled" and "IsMusicEnabled", true when absent; read on every call.
    static bool IsSFXEnabled();
    static void SetIsSFXEnabled(bool enabled);
    static bool IsMusicEnabled();
    static void SetIsMusicEnabled(bool enabled);

    // Survive loads, Init, then register, or give way to the controller already registered.
    void OnCreated() override;

    void Init();
    // Starts the music with its fade up, unless it is switched off or already playing.
    void PlayBGMusic();
    // Silences the music at once; the fade down goes on over the silent source.
    void StopBGMusic();
    void EnableSFX();
    void DisableSFX();
    void EnableMusic();
    void DisableMusic();
    // Puts the mission track on for bgMusicGamePlay, the menu track for anything else, and
    // restarts it from its beginning after a fade down when music plays.
    void ChangeBGMusic(SoundClip clip);
    // Sets the effects volume whatever is played; only the click ever sounds.
    void PlaySound(SoundClip clip, float volume);

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    engine::AudioSource* Music() const;
    engine::AudioSource* Effects() const;

    // Reads empty once the registered controller is destroyed. A copy that gives way leaves it
    // alone: clearing it then would let the next scene's copy stay as a second controller.
    static inline engine::Ref<SoundController> instance;
};
