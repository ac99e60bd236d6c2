// One panel on the reference canvas with the result screen and its Home button; the result
// screen fills the heading itself each time it is shown.
#include "content/GameOverScene.h"
#include "content/SceneParts.h"

#include "ads/ShowInterOnEnable.h"
#include "content/CanvasLayout.h"
#include "content/UiStyle.h"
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
    backdrop.color = theme::kBackdrop;
    auto& result = panel.Add<TwoModeResult>();
    // A finished two-mode mission gets the primary network's interstitial, as a mission does.
    panel.Add<ShowInterOnEnable>().AdNetwork = ShowInterOnEnable::Networks::Primary;
    result.resultText =
        Label(panel, "ResultText", "", CanvasAt(640, 460, 700, 80), theme::kTitleSize);
    Button(panel, "Home", CanvasAt(640, 260, 300, kMinButtonSide), result, "HomeBtn", "Main Menu");

    BlackLoadingView(build, 30);
}

} // namespace content
