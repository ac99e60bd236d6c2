/*
 * Decides whether developer mode is on and builds its screen: a full backdrop with a title, an ads
 * testing panel, a row of three tool buttons and a way back to the main menu. Each button is tied
 * to a component and a handler named by a string, so the component is added before or while its
 * button is made.
 */
#include "content/DeveloperScene.h"

#include "ads/AdsTesting.h"
#include "ads/SecondaryBanner.h"
#include "content/CanvasLayout.h"
#include "content/MenuScene.h"
#include "content/SceneParts.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/ImageWidget.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TestGamePlayScript.h"

#include <string>

namespace content {

namespace {

constexpr engine::Color kToolColour{0.2f, 0.35f, 0.55f, 1.0f};

// A tool button in the developer's colour, so its caption reads on it.
void Tool(engine::SceneObject& parent, std::string name, engine::Component& target,
          std::string handler, std::string caption, engine::UiRect rect) {
    // The result of Get is used unchecked, so Button has to return an object that already carries
    // a ButtonWidget.
    Button(parent, std::move(name), target, std::move(handler), std::move(caption), rect)
        .Get<engine::ButtonWidget>()
        ->color = kToolColour;
}

} // namespace

bool DeveloperMode(const engine::Configuration& config) {
    // Only the exact text "on" enables it; an absent setting reads as empty and leaves it off, as
    // do "ON" and "1".
    return config.Text(kDeveloperSetting, "") == "on";
}

void BuildDeveloperScene(engine::SceneBuild& build) {
    engine::SceneObject& ground = build.Object("DeveloperScreen");
    auto& backdrop = ground.Add<engine::ImageWidget>();
    backdrop.rect = FillParent();
    backdrop.color = {0.1f, 0.12f, 0.16f, 1.0f};
    backdrop.drawOrder = -1;
    Label(ground, "DeveloperTitle", "Developer", CanvasAt(640, 660, 600, 60), 44);

    engine::SceneObject& panel = build.Object("AdsTesting");
    auto& panelImage = panel.Add<engine::ImageWidget>();
    // Spans 270 to 570 in height, leaving 40 units above the tool buttons, whose tops are at 230.
    panelImage.rect = CanvasAt(640, 420, 960, 300);
    panelImage.color = {0.08f, 0.1f, 0.14f, 0.92f};
    AdsTesting::Place(panel);

    // The facade does not know this banner: its buttons are its only callers.
    engine::SceneObject& bannerHost = build.Object("SecondaryBanner");
    auto& banner = bannerHost.Add<SecondaryBanner>();
    Tool(bannerHost, "SecondaryBannerShow", banner, "ShowBanner", "Secondary banner",
         CanvasAt(300, 200, 300, 60));
    Tool(bannerHost, "SecondaryBannerLoad", banner, "LoadBanner", "Reload secondary banner",
         CanvasAt(640, 200, 300, 60));

    engine::SceneObject& sample = build.Object("SampleSceneLink");
    Tool(sample, "SampleButton", sample.Add<TestGamePlayScript>(), "LoadSampleScene",
         "Sample scene", CanvasAt(980, 200, 300, 60));

    // Built before the menu button, which binds to it by reference and passes the menu scene's
    // name to its LoadScene.
    loading::LoadingScreen& loadingScreen = BlackLoadingView(build, 30);

    engine::SceneObject& menu = build.Object("MainMenuLink");
    auto& button = menu.Add<engine::ButtonWidget>();
    button.rect = CanvasAt(640, 90, 300, 64);
    button.drawOrder = 1;
    button.color = kToolColour;
    button.Bind(loadingScreen, "LoadScene", std::string(kMenuScene));
    Label(menu, "MainMenuLinkText", "Main menu", FillParent(), 28);
}

} // namespace content
