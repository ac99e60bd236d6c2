// The two-mode gameplay scene: a factory hall (mode 1) and a quay (mode 2), each with ten
// prepared missions of enemies and its own spawn points, the kit's player, the HUD and the
// panels of the two-mode mission controller. Knows the engine, the kit and the game's components.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kTwoModeScene = "TwoModeGamePlay";

void BuildTwoModeScene(engine::SceneBuild& build);

// Stores "Mode", "Level" (mode 1) or "Level2" (mode 2) and "Weapon" as integer entries and
// loads the two-mode scene. Refused with an error line, storing nothing, for a mode other than
// 1 or 2, a mission outside 1 to 10 or a weapon outside the shop's 0 to 3.
bool StartTwoMode(engine::Engine& engine, int mode, int mission, int weapon);

} // namespace content
