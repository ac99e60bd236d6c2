// The start-up scene: the long-lived objects the whole run shares.
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

void BuildSplashScene(engine::SceneBuild& build);

} // namespace content
