// The sounds the game asks the sound controller for: two music tracks and the button click.
// Values are fixed: scene content passes them as integer arguments.
#pragma once

#include <cstdint>

enum class SoundClip : std::int32_t {
    bgMusicGamePlay = 0, // the mission track
    bgMusicUI = 1,       // the menu track
    ButtonSound = 2,     // the click
};
