// The progress record: mission numbers, the chosen weapon, the last outcome and environment.
// Every property but Score reads its key on each get and writes it on each set, so the store,
// not this object, holds the truth; each field keeps the last value read or written.
#pragma once

#include <string>
#include <string_view>

class GameData {
public:
    int CurrentLevel(); // from 1
    void SetCurrentLevel(int value);
    int HighLevel(); // highest mission unlocked, from 1
    void SetHighLevel(int value);
    int SelectedWeaponId();
    void SetSelectedWeaponId(int value);
    // Kept in memory only: lost with this object.
    int Score() const { return score; }
    void SetScore(int value) { score = value; }
    int HighScore();
    void SetHighScore(int value);
    // "Complete" or "Failed" once a mission has ended.
    std::string LevelStatus();
    void SetLevelStatus(std::string_view value);
    std::string PlayerName();
    void SetPlayerName(std::string_view value);
    std::string TotalTime();
    void SetTotalTime(std::string_view value);
    // "industrial" or "port"; empty asks the next mission to choose at random.
    std::string CurrentEnv();
    void SetCurrentEnv(std::string_view value);

private:
    int currentLevel = 0;
    int highLevel = 0;
    int selectedWeaponID = 0;
    int score = 0;
    int highScore = 0;
    std::string status;
    std::string playerName;
    std::string time;
    [[maybe_unused]] bool gameOver = false;   // no property reads or writes it
    [[maybe_unused]] bool menuLoaded = false; // no property reads or writes it
    std::string currentEnv;
};
