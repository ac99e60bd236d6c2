// Set at creation, before any sound of a fresh copy plays, and again every frame, so a switch
// in the settings reaches sounds already playing.
#include "audio/EffectsVolume.h"

#include "audio/SoundController.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/SceneObject.h"

float EffectsVolume::Wanted() const {
    if (!SoundController::IsSFXEnabled()) return 0.0f;
    const SoundController* sound = SoundController::Instance();
    return share * (sound ? sound->sfxVolume : 1.0f);
}

void EffectsVolume::OnCreated() {
    Apply();
}

void EffectsVolume::OnFrame() {
    Apply();
}

void EffectsVolume::Apply() const {
    if (auto* source = Object().Get<engine::AudioSource>()) source->SetVolume(Wanted());
}
