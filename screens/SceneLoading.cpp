// Finding the loading screen at the moment of the request, so each scene may carry its own.
#include "screens/SceneLoading.h"

#include "platform/engine/Engine.h"
#include "platform/loading/LoadingScreen.h"

#include <string>

void LoadBehindLoadingScreen(std::string_view scene) {
    engine::Engine& running = engine::Engine::Current();
    if (loading::LoadingScreen* screen = running.FindFirst<loading::LoadingScreen>()) {
        screen->LoadScene(scene);
        return;
    }
    engine::LogWarning("no loading screen in the scene: loading '" + std::string(scene) +
                       "' directly");
    running.LoadSceneAsync(scene);
}
