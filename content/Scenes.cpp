/*
 * Ties each scene name to the function that builds it, so that other code can load a scene by its
 * name alone. A new scene needs a name, a builder and a line here before anything loads it.
 */
#include "content/Scenes.h"

#include "content/DeveloperScene.h"
#include "content/GameOverScene.h"
#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
#include "content/SplashScene.h"
#include "content/TwoModeScene.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildSplashScene);
    engine.RegisterScene(kMenuScene, BuildMenuScene);
    engine.RegisterScene(kSampleScene, BuildSampleScene);
    engine.RegisterScene(kGamePlayScene, BuildGamePlayScene);
    engine.RegisterScene(kTwoModeScene, BuildTwoModeScene);
    engine.RegisterScene(kGameOverScene, BuildGameOverScene);
    engine.RegisterScene(kDeveloperScene, BuildDeveloperScene);
}

} // namespace content
