// Finding the loading screen at the moment of the request, so each scene may carry its own.
#include "screens/SceneLoading.h"

#include "platform/engine/Engine.h"
#include "platform/loading/LoadingScreen.h"

#include <string>

void LoadBehindLoadingScreen(engine::Engine& running, std::string_view scene) {
    if (loading::LoadingScreen* screen = running.FindFirst<loading::LoadingScreen>()) {
        screen->LoadScene(scene);
        return;
    }
    engine::LogWarning("no loading screen in the scene: loading '" + std::string(scene) +
                       "' directly");
    running.LoadSceneAsync(scene);
}
