// The start-up scene, loaded once per run: the splash picture with its script, and the
// long-lived objects the whole run shares (game controller, sound controller with its sources
// and clips, the advertising facade with its nine providers, the background sound).
#pragma once

#include "platform/engine/SceneBuild.h"

namespace content {

// The clips by name, so the window front end can make their samples.
inline constexpr const char* kMissionTrack = "bgMusicGamePlay";
inline constexpr const char* kMenuTrack = "bgMusicUI";
inline constexpr const char* kClickSound = "ButtonSound";
inline constexpr const char* kAmbienceSound = "bgAmbience";

void BuildSplashScene(engine::SceneBuild& build);

} // namespace content
