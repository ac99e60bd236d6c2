#include "content/SplashScene.h"

#include "state/GameController.h"

namespace content {

void BuildSplashScene(engine::SceneBuild& build) {
    build.Object("GameController").Add<GameController>();
}

} // namespace content
