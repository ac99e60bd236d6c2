// One panel on the reference canvas with the result screen and its Home button; the result
// screen fills the heading itself each time it is shown.
#include "content/GameOverScene.h"
#include "content/SceneParts.h"

#include "ads/ShowInterOnEnable.h"
#include "content/CanvasLayout.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TwoModeResult.h"

#include <string>

namespace content {

void BuildGameOverScene(engine::SceneBuild& build) {
    engine::SceneObject& panel = build.Object("GameOver");
    auto& backdrop = panel.Add<engine::ImageWidget>();
    backdrop.rect = FillParent();
    backdrop.color = {0.05f, 0.05f, 0.08f, 1};
    auto& result = panel.Add<TwoModeResult>();
    // A finished two-mode mission gets the primary network's interstitial, as a mission does.
    panel.Add<ShowInterOnEnable>().AdNetwork = ShowInterOnEnable::Networks::Primary;
    result.resultText = Label(panel, "ResultText", "", CanvasAt(640, 460, 700, 80), 56);

    engine::SceneObject& home = panel.AddChild("Home");
    auto& button = home.Add<engine::ButtonWidget>();
    button.rect = CanvasAt(640, 260, 260, 72);
    button.drawOrder = 1;
    button.Bind(result, "HomeBtn");
    Label(home, "HomeText", "Main Menu", FillParent(), 28);

    BlackLoadingView(build, 30);
}

} // namespace content
