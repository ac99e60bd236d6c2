// The two-mode mission controller: a scene of two areas with ten prepared missions each. It sets
// the chosen mission up from the store's "Mode", "Level", "Level2" and "Weapon", runs the
// countdown and the enemy counters, pauses, ends the mission, and offers revive and extra time on
// its own panels. Uses the engine, the shooter kit and the sound controller only: no view
// controller, no ads facade, no progress record.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/Player.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GameManager : public engine::ComponentOf<GameManager> {
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;
    using TextRef = engine::Ref<engine::TextLabel>;

    ObjectRef PausePanel;
    ObjectRef painfade;             // pain overlay, hidden by BodyRemove
    ObjectRef UI;                   // on-screen controls, hidden while paused
    std::vector<ObjectRef> Levels;  // mode 1; index = mission number - 1
    std::vector<ObjectRef> Levels2; // mode 2
    ObjectRef revivePanel;
    TextRef RHText;           // revive panel heading
    TextRef RDText;           // revive panel description
    std::string reviveStatus; // why the revive panel is open: "dead" or "time"
    TextRef errorMsg;         // its object stays hidden until the network fails
    TextRef playerhealthtext;
    engine::Ref<kit::Player> fp; // whose hit points are shown
    ObjectRef mode1;             // root of the mode-1 area
    ObjectRef mode2;
    ObjectRef Player;  // placed in mode 2
    ObjectRef Player2; // placed in mode 1; the one that dies and is revived
    std::vector<ObjectRef> Mode1PlayerPoints;
    std::vector<ObjectRef> Mode2PlayerPoints;
    std::int32_t index = 0;  // spawn point drawn for mode 1
    std::int32_t index2 = 0; // spawn point drawn for mode 2
    TextRef AliveText;
    TextRef KilledText;
    std::int32_t Alive = 0; // enemies still to kill
    std::int32_t Killed = 0;
    TextRef TimeText;
    float TotalTime = 0; // seconds of game time left
    std::string Minutes; // last texts shown
    std::string Seconds;
    ObjectRef WeaponsHolder; // carries the kit's weapon inventory
    bool IsTime = false;     // the countdown is stopped
    ObjectRef Map;
    ObjectRef Crosshair;
    ObjectRef Loading; // shown before a scene change

    // The set-up.
    // The scene Restart reloads: the gameplay scene itself. A scene that carries this controller
    // under another name sets its own, so Restart replays it instead of leaving for another mode.
    std::string restartScene = "GamePlay";

    void OnStarted() override;
    // Health read-out, countdown, counters.
    void OnFrame() override;

    // One enemy killed; the last one completes the mission two seconds later.
    void SetEnemyCount();
    void PauseBtn();
    void ResumeBtn();
    void HomeBtn();
    void RestartBtn();
    // Store the outcome under "GameOver" and load the scene "GameOver".
    void LevelComplete();
    void LevelFailed();

    // The player has died: stop the countdown and offer a revive.
    void OnPlayerDie();
    void ReviveYes();
    void ReviveNo();
    // A rewarded video was watched to the end: act on the offer that was open.
    void onRewardedVideoCompleted();
    // The video asked for after Yes ended without its reward, or never showed: the offer that
    // was open opens again with `message`, so the player is not left hidden on a frozen clock.
    void OfferAgain(std::string_view message);
    bool IsInternetAvailable() const;

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    engine::Routine loadNextLevel();
    engine::Routine loadThisLevel();

    void SetUp();
    void ReportUnsetReferences() const;
    void RunCountdown();
    void ShowCounters();
    void Click() const;
    void LeaveMission(); // what Home and Restart share before their wait
    void EquipStoredWeapon(bool carry);
    void RestorePlayer();
    void EnableMouseLook() const;
    void MoveToSpawn(const ObjectRef& who, std::string_view whoName,
                     const std::vector<ObjectRef>& points, std::string_view pointsName,
                     std::int32_t at) const;
    engine::SceneObject* Entry(const std::vector<ObjectRef>& list, std::string_view listName,
                               std::int32_t at) const;
    void Warn(std::string_view text) const;
};
