// Each stored property: read through DatabaseManager with its default, copy, return; or copy
// and write at once.
#include "state/GameData.h"

#include "state/Constants.h"
#include "state/DatabaseManager.h"
#include "state/StoredReads.h"

namespace {

// A default returned for an absent or unreadable entry goes into the field but is not written back
// to the store.
int Read(int& field, std::string_view key, int defaultValue) {
    field = StoredIntOrDefault(key, defaultValue);
    return field;
}

// The value is stored as given, with no range check, so limits are up to the caller.
void Write(int& field, std::string_view key, int value) {
    field = value;
    DatabaseManager::SetInt(key, value);
}

// Text needs no parsing, so this calls DatabaseManager directly instead of going through
// StoredReads; an absent key gives empty text.
std::string Read(std::string& field, std::string_view key) {
    field = DatabaseManager::GetString(key, "");
    return field;
}

void Write(std::string& field, std::string_view key, std::string_view value) {
    field = value;
    DatabaseManager::SetString(key, value);
}

} // namespace

// With nothing stored this gives 1; the field's initial 0 never reaches a caller, because each get
// overwrites it first.
int GameData::CurrentLevel() {
    return Read(currentLevel, Constants::kCurrentLevel, 1);
}
void GameData::SetCurrentLevel(int value) {
    Write(currentLevel, Constants::kCurrentLevel, value);
}

// Stored apart from the current level: setting one does not move the other.
int GameData::HighLevel() {
    return Read(highLevel, Constants::kHighestLevel, 1);
}
void GameData::SetHighLevel(int value) {
    Write(highLevel, Constants::kHighestLevel, value);
}

int GameData::SelectedWeaponId() {
    return Read(selectedWeaponID, Constants::kWeaponCurrentID, 0);
}
void GameData::SetSelectedWeaponId(int value) {
    Write(selectedWeaponID, Constants::kWeaponCurrentID, value);
}

int GameData::HighScore() {
    return Read(highScore, Constants::kHighScore, 0);
}
// Overwrites whatever is stored, even with a lower score; a caller that wants to keep the best
// must compare with HighScore() first.
void GameData::SetHighScore(int value) {
    Write(highScore, Constants::kHighScore, value);
}

std::string GameData::LevelStatus() {
    return Read(status, Constants::kLevelStatus);
}
void GameData::SetLevelStatus(std::string_view value) {
    Write(status, Constants::kLevelStatus, value);
}

std::string GameData::PlayerName() {
    return Read(playerName, Constants::kPlayerName);
}
void GameData::SetPlayerName(std::string_view value) {
    Write(playerName, Constants::kPlayerName, value);
}

// Kept as the text it was given, neither parsed nor checked.
std::string GameData::TotalTime() {
    return Read(time, Constants::kTotalTime);
}
void GameData::SetTotalTime(std::string_view value) {
    Write(time, Constants::kTotalTime, value);
}

std::string GameData::CurrentEnv() {
    return Read(currentEnv, Constants::kCurrentEnv);
}
// Empty text is written as an entry rather than removing the key.
void GameData::SetCurrentEnv(std::string_view value) {
    Write(currentEnv, Constants::kCurrentEnv, value);
}
