// The one road by which menu screens and small scene scripts load a scene behind the loading
// screen. Knows the engine and the platform's loading screen only, never a screen of the game.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

// Asks the loading-screen component of the current scene to load `scene`; without one in the
// scene, logs a warning and loads the scene directly (asynchronously).
void LoadBehindLoadingScreen(engine::Engine& running, std::string_view scene);
