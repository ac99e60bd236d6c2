/*
 * Decides from the configuration whether developer mode is on, and builds a screen of ad test
 * controls over a backdrop and title. AdsTesting fills the middle panel, and a bottom row of four
 * buttons is wired here. Those four name their target's method as text, so a renamed method must
 * be changed here too.
 */
#include "content/DeveloperScene.h"

#include "ads/AdsTesting.h"
#include "ads/SecondaryBanner.h"
#include "content/CanvasLayout.h"
#include "content/MenuScene.h"
#include "content/SceneParts.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/TestGamePlayScript.h"

#include <string>

namespace content {

bool DeveloperMode(const engine::Configuration& config) {
    // The match is exact: "On" or "1" leaves the mode off.
    return config.Text(kDeveloperSetting, "") == "on";
}

void BuildDeveloperScene(engine::SceneBuild& build) {
    engine::SceneObject& ground = build.Object("DeveloperScreen");
    Image(ground, FillParent(), theme::kBackdrop, -1);
    Label(ground, "DeveloperTitle", "Developer", CanvasAt(640, 660, 600, 60), theme::kTitleSize);

    engine::SceneObject& panel = build.Object("AdsTesting");
    Panel(panel, CanvasAt(640, 420, 1220, 352), false, 0);
    AdsTesting::Place(panel);
    // Runs after Place, so that the buttons put there exist; only direct children are visited.
    for (std::size_t i = 0; i < panel.ChildCount(); ++i)
        if (auto* button = panel.Child(i).Get<engine::ButtonWidget>()) Style(*button);

    // The facade does not know this banner: its buttons are its only callers.
    engine::SceneObject& bannerHost = build.Object("SecondaryBanner");
    auto& banner = bannerHost.Add<SecondaryBanner>();
    // The bottom row: the banner's two buttons, the sample scene, the way back.
    Button(bannerHost, "SecondaryBannerShow", CanvasAt(179, 120, 290, kMinButtonSide), banner,
           "ShowBanner", "Secondary banner");
    // Centres step by 298 and widths are 290, leaving gaps of 8: this button spans 332 to 622, the
    // first ends at 324.
    Button(bannerHost, "SecondaryBannerLoad", CanvasAt(477, 120, 290, kMinButtonSide), banner,
           "LoadBanner", "Reload secondary banner");

    engine::SceneObject& sample = build.Object("SampleSceneLink");
    Button(sample, "SampleButton", CanvasAt(775, 120, 290, kMinButtonSide),
           sample.Add<TestGamePlayScript>(), "LoadSampleScene", "Sample scene");

    // Must exist before the menu link, whose button binds to it.
    loading::LoadingScreen& loadingScreen = BlackLoadingView(build, 30);

    engine::SceneObject& menu = build.Object("MainMenuLink");
    auto& button = menu.Add<engine::ButtonWidget>();
    button.rect = CanvasAt(1073, 120, 290, kMinButtonSide);
    button.drawOrder = 1;
    button.Bind(loadingScreen, "LoadScene", std::string(kMenuScene));
    Label(menu, "MainMenuLinkText", "Main menu", FillParent());
    Style(button);
}

} // namespace content
