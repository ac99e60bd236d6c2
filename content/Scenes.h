// Registers every scene of the game with the engine, by name. The first scene the game opens
// is kFirstScene; it carries the long-lived objects.
#pragma once

#include "platform/engine/Engine.h"

namespace content {

inline constexpr const char* kFirstScene = "Splash";

void RegisterScenes(engine::Engine& engine);

} // namespace content
