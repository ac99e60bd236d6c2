// The mission of the gameplay scene that the menus lead to: picks the environment, places the
// player and the enemies, counts the kills the kit reports and ends the mission at the last one;
// brings the player back after a revive. Knows the kit, the long-lived objects and the gameplay
// view controller only; never a dialog.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/Weapon.h"
#include "platform/kit/WeaponInventory.h"

#include <string>
#include <string_view>
#include <vector>

class GameData;

class GamePlayManager : public engine::ComponentOf<GamePlayManager> {
public:
    engine::Ref<engine::SceneObject> enemyTemplate;
    engine::Ref<engine::SceneObject> player;
    engine::Ref<kit::WeaponInventory> weaponInventory;
    engine::Ref<kit::Weapon> weaponBhvr; // the mission's weapon, found at start
    engine::Ref<engine::TextLabel> killedText;
    engine::Ref<engine::SceneObject> missionCompleteText;
    std::vector<engine::Ref<engine::SceneObject>> environments; // 0 industrial, 1 port
    std::vector<engine::Ref<engine::SceneObject>> industEnemyPositions;
    std::vector<engine::Ref<engine::SceneObject>> industPlayerPositions;
    std::vector<engine::Ref<engine::SceneObject>> portEnemyPositions;
    std::vector<engine::Ref<engine::SceneObject>> portPlayerPositions;
    int maxEnemies = 0;
    int rand = 0; // 0 industrial, anything else port
    std::vector<int> enemyArray;
    int arrayCheckCount = 0;
    int enemyKillCount = 0;

    // The set-up, once: music, weapon, environment, player, enemies, counter.
    void OnStarted() override;

    // Spawns `enemyCount` enemies on distinct positions of "industrial" or "port"; returns how
    // many stand (fewer when the environment lacks positions).
    int SetEnemy(int enemyCount, std::string_view environment);
    // One enemy killed; the last one completes the mission.
    void SetEnemyKillCount();
    // The dead player back where it fell, with full health and the mission's weapon.
    void RevivePlayer();
    // Every enemy of the mission has fallen: the result is on its way.
    bool IsWon() const { return maxEnemies > 0 && enemyKillCount >= maxEnemies; }

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    std::string ChooseEnvironment(GameData& data);
    void PlacePlayer(const std::vector<engine::Ref<engine::SceneObject>>& positions);
};
