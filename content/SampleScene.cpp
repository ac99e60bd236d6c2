/*
 * Lays out a full-screen floor with a title, a black loading screen and two buttons. The first
 * button is bound to the loading screen itself with the menu's name as argument, so the loading
 * screen has to be built before it. The second calls a script on its own object.
 */
#include "content/SampleScene.h"
#include "content/SceneParts.h"

#include "content/CanvasLayout.h"
#include "content/MenuScene.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TestGamePlayScript.h"

#include <string>

namespace content {

namespace {

// The label is named after its button, so "BackToMenu" gets "BackToMenuText", and it fills the
// button's rect, so it follows when the button is moved or resized.
void Caption(engine::SceneObject& button, std::string text) {
    auto& label = button.AddChild(button.Name() + "Text").Add<engine::TextLabel>();
    label.text = std::move(text);
    label.rect = FillParent();
    label.drawOrder = 1;
}

} // namespace

void BuildSampleScene(engine::SceneBuild& build) {
    engine::SceneObject& ground = build.Object("Ground");
    auto& floor = ground.Add<engine::ImageWidget>();
    floor.rect = FillParent();
    floor.color = {0.2f, 0.3f, 0.22f, 1.0f};
    // Below zero, so the full-screen fill stays behind the title and buttons.
    floor.drawOrder = -1;
    auto& title = ground.AddChild("SampleTitle").Add<engine::TextLabel>();
    title.text = "Sample scene";
    title.fontSize = 48;
    title.rect = CanvasAt(640, 600, 800, 70);

    loading::LoadingScreen& loadingScreen = BlackLoadingView(build, 10);

    engine::SceneObject& menu = build.Object("BackToMenu");
    auto& back = menu.Add<engine::ButtonWidget>();
    back.rect = CanvasAt(640, 300, 320, 80);
    back.Bind(loadingScreen, "LoadScene", std::string(kMenuScene));
    Caption(menu, "Main menu");

    engine::SceneObject& again = build.Object("LoadSampleAgain");
    auto& script = again.Add<TestGamePlayScript>();
    auto& reload = again.Add<engine::ButtonWidget>();
    reload.rect = CanvasAt(640, 190, 320, 64);
    reload.Bind(script, "LoadSampleScene");
    Caption(again, "Load again");
}

} // namespace content
