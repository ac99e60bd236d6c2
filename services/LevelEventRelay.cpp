/*
 * Reports mission moments to IAnalytics on behalf of the object it sits on. The moment field
 * decides which engine callback acts: OnStarted for a mission's start, OnEnabled for its result.
 * Both first resolve the analytics target, then read the level from the game's progress data, and
 * give up with a warning if either is missing.
 */
#include "services/LevelEventRelay.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "state/GameController.h"

#include <string>

IAnalytics* LevelEventRelay::Target() const {
    IAnalytics* levels = analytics.Get();
    if (!levels)
        engine::LogWarning("LevelEventRelay on '" + Object().Name() + "': no IAnalytics set");
    return levels;
}

GameData* LevelEventRelay::Progress() const {
    GameController* controller = GameController::Instance();
    if (!controller) {
        engine::LogWarning("LevelEventRelay: no GameController; the level event is not recorded");
        return nullptr;
    }
    return &controller->GetGameData();
}

void LevelEventRelay::OnStarted() {
    if (moment != Moment::MissionStart) return;
    IAnalytics* levels = Target();
    // Progress is asked only when there is a target, so a call logs one warning at most; a
    // non-null data therefore also means levels is set.
    GameData* data = levels ? Progress() : nullptr;
    if (data) levels->LevetStart(std::to_string(data->CurrentLevel()));
}

// The result view shows once per outcome: that is when the mission counts as failed or complete
// (a death that is revived is not a failure).
void LevelEventRelay::OnEnabled() {
    if (moment != Moment::MissionResult) return;
    IAnalytics* levels = Target();
    GameData* data = levels ? Progress() : nullptr;
    if (!data) return;
    const std::string status = data->LevelStatus();
    const std::string mission = std::to_string(data->CurrentLevel());
    // Any other status, an empty one included, records nothing.
    if (status == "Complete") {
        levels->LevelComplete(mission);
    } else if (status == "Failed") {
        levels->LevelFailed(mission);
    }
}
