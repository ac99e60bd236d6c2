// The menu scene "MainMenu": the view controller with the main menu (settings and exit panels),
// level selection, the weapon shop, the rating prompt, the loading screen and the service
// objects, every button bound to its handler by name and placed on the reference canvas.
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kMenuScene = "MainMenu";
inline constexpr int kMissionCount = 20;

void BuildMenuScene(engine::SceneBuild& build);

} // namespace content
