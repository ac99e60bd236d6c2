// The names of every stored key written through DatabaseManager, and the player's tag. Each key
// text equals its field name; the texts are the stored format and never change.
#pragma once

#include <string>

class Constants {
public:
    static constexpr const char* kTagPlayer = "Player";

    static inline const std::string kSfx = "kSfx";
    static inline const std::string kMusic = "kMusic";
    static inline const std::string kCurrentLevel = "kCurrentLevel";
    static inline const std::string kHighestLevel = "kHighestLevel";
    static inline const std::string kWeaponCurrentID = "kWeaponCurrentID";
    static inline const std::string kHighScore = "kHighScore";
    static inline const std::string kLevelStatus = "kLevelStatus";
    static inline const std::string kPlayerName = "kPlayerName";
    static inline const std::string kTotalTime = "kTotalTime";
    static inline const std::string kCoins = "kCoins";
    static inline const std::string kCurrentEnv = "kCurrentEnv";
};
