#include "content/Scenes.h"

#include "content/GamePlayScene.h"
#include "content/MenuScene.h"
#include "content/SampleScene.h"
#include "content/SplashScene.h"

namespace content {

void RegisterScenes(engine::Engine& engine) {
    engine.RegisterScene(kFirstScene, BuildSplashScene);
    engine.RegisterScene(kMenuScene, BuildMenuScene);
    engine.RegisterScene(kSampleScene, BuildSampleScene);
    engine.RegisterScene(kGamePlayScene, BuildGamePlayScene);
}

} // namespace content
