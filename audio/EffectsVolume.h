// Keeps the audio source on its object at the volume the sound settings give the game's
// effects: its share of the sound controller's effects volume while effects are on, silent
// while they are off. For the mission's voices (the hands, the player, every soldier).
#pragma once

#include "platform/engine/Component.h"

class EffectsVolume : public engine::ComponentOf<EffectsVolume> {
public:
    float share = 1.0f; // of the effects volume: quieter for sounds from farther off

    // The volume that the settings give a source of this share now.
    float Wanted() const;

    void OnCreated() override;
    void OnFrame() override;

private:
    void Apply() const;
};
