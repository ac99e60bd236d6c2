// The identifiers by which screens ask the scene's view controller to show or hide a view.
// Values are fixed: scene content passes them to the controllers as integer arguments.
#pragma once

#include <cstdint>

enum class Views : std::int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    GameOver = 2,
    Settings = 3,
    Weapons = 4,
    pause = 5,
    Revive = 6,
};
