// The sample scene "SampleScene", reached by Starter and TestGamePlayScript: a small scene of its
// own with a way back to the menu through its loading screen, and one to load it again.
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

inline constexpr const char* kSampleScene = "SampleScene";

void BuildSampleScene(engine::SceneBuild& build);

} // namespace content
