// Each button of every shipped scene, as the player reads it, reaches the handler its caption
// promises: one row a button (the scene, the screen it stands on, its caption, its handler). A
// button bound to another button's handler, or a caption over the wrong handler, fails its row;
// a button added or taken away fails the table until its row is written.
#include "content/Scenes.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Row = std::tuple<std::string, std::string, std::string, std::string>;

// Compares this table with the rows read from the built scenes, in both directions: a missing row
// and an extra one each fail. The test asks a first engine for the scene names, then builds each
// scene in an engine of its own and turns every click binding into a row of scene, topmost object,
// caption and handler. As both sides are sets, buttons that agree in all four, such as the mission
// buttons, share one row, while a button with several bindings gives one for each distinct
// handler.
const std::set<Row> kPromised = {
    {"MainMenu", "Menu", "Play", "PlayBtn"},
    {"MainMenu", "Menu", "Settings", "SettingButton"},
    {"MainMenu", "Menu", "Rate us", "RateUsBtn"},
    {"MainMenu", "Menu", "More games", "MoreGamesBtn"},
    {"MainMenu", "Menu", "Privacy policy", "PrivacyPolicyBtn"},
    {"MainMenu", "Menu", "Exit", "ExitButton"},
    {"MainMenu", "Menu", "Yes", "ExitYes"},
    {"MainMenu", "Menu", "No", "ExitNo"},
    {"MainMenu", "Menu", "ON", "SOundOnOffBtn"},
    {"MainMenu", "Menu", "OFF", "SOundOnOffBtn"},
    {"MainMenu", "Menu", "ON", "MusicOnOffBtn"},
    {"MainMenu", "Menu", "OFF", "MusicOnOffBtn"},
    {"MainMenu", "Menu", "Privacy policy", "PrivacyPolicy"}, // in the settings panel
    {"MainMenu", "Menu", "Back", "SettingBackButton"},
    {"MainMenu", "Menu", "Rate us", "RateUs"},          // in the rate-us dialog
    {"MainMenu", "LevelSelection", "", "OnLevelClick"}, // the missions, numbered when shown
    {"MainMenu", "LevelSelection", "Next", "LoadNextLevel"},
    {"MainMenu", "LevelSelection", "Back", "BackBtn"},
    {"MainMenu", "WeaponSelection", "Submachine gun", "CheckWeapon_LockUnlock"},
    {"MainMenu", "WeaponSelection", "Shotgun", "CheckWeapon_LockUnlock"},
    {"MainMenu", "WeaponSelection", "Assault rifle", "CheckWeapon_LockUnlock"},
    {"MainMenu", "WeaponSelection", "Sniper rifle", "CheckWeapon_LockUnlock"},
    {"MainMenu", "WeaponSelection", "Buy", "BuyBtn"},
    {"MainMenu", "WeaponSelection", "Select", "SelectBtn"},
    {"MainMenu", "WeaponSelection", "Back", "BackBtn"},

    {"GamePlay", "GameOver", "Home", "HomeBtn"},
    {"GamePlay", "GameOver", "Next", "NextBtn"},
    {"GamePlay", "GameOver", "Restart", "RestartBtn"},
    {"GamePlay", "Pause", "Home", "HomeBtn"},
    {"GamePlay", "Pause", "Restart", "RestartBtn"},
    {"GamePlay", "Pause", "Resume", "ResumeBtn"},
    {"GamePlay", "Revive", "Yes", "ReviveYes"},
    {"GamePlay", "Revive", "No", "ReviveNo"},

    {"TwoModeGamePlay", "UI", "II", "PauseBtn"},
    {"TwoModeGamePlay", "PausePanel", "Home", "HomeBtn"},
    {"TwoModeGamePlay", "PausePanel", "Restart", "RestartBtn"},
    {"TwoModeGamePlay", "PausePanel", "Resume", "ResumeBtn"},
    {"TwoModeGamePlay", "RevivePanel", "Yes", "ReviveYes"},
    {"TwoModeGamePlay", "RevivePanel", "Yes", "ShowVideo"}, // after the panel has closed
    {"TwoModeGamePlay", "RevivePanel", "No", "ReviveNo"},

    {"GameOver", "GameOver", "Main Menu", "HomeBtn"},

    {"SampleScene", "BackToMenu", "Main menu", "LoadScene"},
    {"SampleScene", "LoadSampleAgain", "Load again", "LoadSampleScene"},

    {"Developer", "AdsTesting", "Banner left", "ShowBannerLeft"},
    {"Developer", "AdsTesting", "Banner right", "ShowBannerRight"},
    {"Developer", "AdsTesting", "Banner centre", "ShowBannerCenter"},
    {"Developer", "AdsTesting", "Banners left and right", "ShowLeftAndRightBanner"},
    {"Developer", "AdsTesting", "Remove banners", "DestroyAllBanners"},
    {"Developer", "AdsTesting", "Primary interstitial", "ShowPrimaryInterstital"},
    {"Developer", "AdsTesting", "Secondary interstitial", "ShowSecondaryInterstitial"},
    {"Developer", "AdsTesting", "Video interstitial", "ShowVideoInter"},
    {"Developer", "AdsTesting", "Primary rewarded", "ShowPrimaryRewardedAd"},
    {"Developer", "AdsTesting", "Secondary rewarded", "ShowSecondaryRewardedAd"},
    {"Developer", "AdsTesting", "Video rewarded", "ShowVideoRewarded"},
    {"Developer", "AdsTesting", "Quit", "QuitGame"},
    {"Developer", "SecondaryBanner", "Secondary banner", "ShowBanner"},
    {"Developer", "SecondaryBanner", "Reload secondary banner", "LoadBanner"},
    {"Developer", "SampleSceneLink", "Sample scene", "LoadSampleScene"},
    {"Developer", "MainMenuLink", "Main menu", "LoadScene"},
};

// Takes the label that GetInChildren returns for the button's object. A button without a label and
// one whose text is still empty both give an empty caption, the form in which the mission buttons
// stand in the table.
std::string CaptionOf(const engine::ButtonWidget& button) {
    const engine::TextLabel* label = button.Object().GetInChildren<engine::TextLabel>();
    return label ? label->text : "";
}

// The engine used for asking is gone when this returns, before the test makes its next one; the
// names are strings of their own, so the loop can go on using them.
std::vector<std::string> ShippedSceneNames() {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    return t->SceneNames();
}

TEST(ShippedSceneButtons, EachCaptionReachesTheHandlerItPromises) {
    std::set<Row> found;
    for (const std::string& scene : ShippedSceneNames()) {
        testing_support::TestEngine t;
        content::RegisterScenes(t.Engine());
        // The first scene goes in before the one under test so that its long-lived objects are in
        // place, as they are in play; the first scene itself is therefore loaded twice.
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        t->LoadScene(scene);
        // A load takes effect during a frame, so at least one step must pass before the new
        // scene's buttons can be found.
        t.Step(3);
        // The screen in a row is the root of the button's hierarchy, not its nearest panel, so the
        // settings panel and the rate-us dialog are listed under Menu. A binding's argument is
        // left out: two LoadScene buttons leading to different scenes would differ here only by
        // scene, screen or caption.
        for (const engine::ButtonWidget* button : t->FindAll<engine::ButtonWidget>(true))
            for (const engine::ButtonWidget::Binding& binding : button->onClick)
                found.insert(
                    {scene, button->Object().Root().Name(), CaptionOf(*button), binding.handler});
    }
    EXPECT_EQ(found, kPromised);
}

} // namespace
