// One panel on the reference canvas with the result screen and its Home button; the result
// screen fills the heading itself each time it is shown.
#include "content/GameOverScene.h"

#include "ads/ShowInterOnEnable.h"
#include "content/CanvasLayout.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TwoModeResult.h"

#include <string>

namespace content {

namespace {

engine::TextLabel& Text(engine::SceneObject& parent, std::string name, std::string text,
                        engine::UiRect rect, float size) {
    auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
    label.text = std::move(text);
    label.rect = rect;
    label.fontSize = size;
    label.drawOrder = 1;
    return label;
}

} // namespace

void BuildGameOverScene(engine::SceneBuild& build) {
    engine::SceneObject& panel = build.Object("GameOver");
    auto& backdrop = panel.Add<engine::ImageWidget>();
    backdrop.rect = FillParent();
    backdrop.color = {0.05f, 0.05f, 0.08f, 1};
    auto& result = panel.Add<TwoModeResult>();
    // A finished two-mode mission gets the primary network's interstitial, as a mission does.
    panel.Add<ShowInterOnEnable>().AdNetwork = ShowInterOnEnable::Networks::Primary;
    result.resultText = Text(panel, "ResultText", "", CanvasAt(640, 460, 700, 80), 56);

    engine::SceneObject& home = panel.AddChild("Home");
    auto& button = home.Add<engine::ButtonWidget>();
    button.rect = CanvasAt(640, 260, 260, 72);
    button.drawOrder = 1;
    button.Bind(result, "HomeBtn");
    Text(home, "HomeText", "Main Menu", FillParent(), 28);

    engine::SceneObject& loader = build.Object("LoadingScreen");
    auto& loadingScreen = loader.Add<loading::LoadingScreen>();
    engine::SceneObject& screen = loader.AddChild("LoadingView");
    screen.SetActive(false);
    auto& cover = screen.Add<engine::ImageWidget>();
    cover.rect = FillParent();
    cover.color = {0, 0, 0, 1};
    cover.drawOrder = 30;
    loadingScreen.view = &screen;
}

} // namespace content
