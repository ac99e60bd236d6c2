#include "content/Scenes.h"

#include "content/SplashScene.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildSplashScene);
}

} // namespace content
