// The developer screen "Developer", reached only when the game runs with --developer: the ad
// test panel, the secondary network's banner, the sample scene and a way to the main menu.
// Players never meet it: without the setting no button and no start-up load leads here.
#pragma once

#include "platform/engine/Configuration.h"
#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kDeveloperScene = "Developer";
// Set to "on" by --developer.
inline constexpr const char* kDeveloperSetting = "developer";

bool DeveloperMode(const engine::Configuration& config);

void BuildDeveloperScene(engine::SceneBuild& build);

} // namespace content
