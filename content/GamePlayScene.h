// The gameplay scene "GamePlay": the two environments the mission manager copies (a factory
// hall and a quay), their enemy and player positions, the enemy and the player of the kit with
// the game's hooks installed, the HUD, the three mission dialogs and the loading screen.
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kGamePlayScene = "GamePlay";

void BuildGamePlayScene(engine::SceneBuild& build);

} // namespace content
