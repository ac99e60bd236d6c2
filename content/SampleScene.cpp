/*
 * Builds a backdrop with a title, a hidden loading view and two buttons that leave by different
 * routes. The menu button hands the menu's scene name to the loading screen, while the other calls
 * the script on its own object. Each target is created before the button that binds to it, since
 * Bind takes a reference.
 */
#include "content/SampleScene.h"
#include "content/SceneParts.h"

#include "content/CanvasLayout.h"
#include "content/MenuScene.h"
#include "content/UiStyle.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TestGamePlayScript.h"

#include <string>

namespace content {

namespace {

// The scene's buttons are its root objects: styled as every button of the game.
void Styled(engine::ButtonWidget& button, std::string caption) {
    engine::SceneObject& object = button.Object();
    // The caption's object is named after its button, so "BackToMenu" gets "BackToMenuText".
    Label(object, object.Name() + "Text", std::move(caption), FillParent());
    Style(button);
}

} // namespace

void BuildSampleScene(engine::SceneBuild& build) {
    engine::SceneObject& ground = build.Object("Ground");
    Image(ground, FillParent(), {0.2f, 0.3f, 0.22f, 1.0f}, -1);
    auto& title = ground.AddChild("SampleTitle").Add<engine::TextLabel>();
    title.text = "Sample scene";
    title.fontSize = theme::kTitleSize;
    title.rect = CanvasAt(640, 600, 800, 70);
    title.color = kTextColour;

    // Order 10 against the ground's -1 lets the black view cover the backdrop once it is shown.
    loading::LoadingScreen& loadingScreen = BlackLoadingView(build, 10);

    engine::SceneObject& menu = build.Object("BackToMenu");
    auto& back = menu.Add<engine::ButtonWidget>();
    back.rect = CanvasAt(640, 320, 320, kMinButtonSide);
    back.Bind(loadingScreen, "LoadScene", std::string(kMenuScene));
    Styled(back, "Main menu");

    engine::SceneObject& again = build.Object("LoadSampleAgain");
    auto& script = again.Add<TestGamePlayScript>();
    auto& reload = again.Add<engine::ButtonWidget>();
    reload.rect = CanvasAt(640, 200, 320, kMinButtonSide);
    reload.Bind(script, "LoadSampleScene");
    Styled(reload, "Load again");
}

} // namespace content
