// The scene "GameOver" that the two-mode mission loads at its end: the stored outcome, a way
// back to "MainMenu" and a loading screen for that road. Knows the engine's scene building only.
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kGameOverScene = "GameOver";

void BuildGameOverScene(engine::SceneBuild& build);

} // namespace content
