// Each button of the menu scene, as the player reads it, reaches the handler its caption
// promises: one row a button (the screen it stands on, its caption, its handler). A button
// bound to another screen's handler, or a caption over the wrong handler, fails its row.
#include "content/MenuScene.h"
#include "content/Scenes.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace {

using Row = std::tuple<std::string, std::string, std::string>; // screen, caption, handler

std::string CaptionOf(const engine::ButtonWidget& button) {
    const engine::TextLabel* label = button.Object().GetInChildren<engine::TextLabel>();
    return label ? label->text : "";
}

TEST(MenuSceneButtons, EachCaptionReachesTheHandlerItPromises) {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    t->LoadScene(content::kFirstScene);
    t.Step(2);
    t->LoadScene(content::kMenuScene);
    t.Step(3);
    std::set<Row> found;
    for (const engine::ButtonWidget* button : t->FindAll<engine::ButtonWidget>(true))
        for (const engine::ButtonWidget::Binding& binding : button->onClick)
            found.insert({button->Object().Root().Name(), CaptionOf(*button), binding.handler});
    const std::set<Row> promised = {
        {"Menu", "Play", "PlayBtn"},
        {"Menu", "Settings", "SettingButton"},
        {"Menu", "Rate us", "RateUsBtn"},
        {"Menu", "More games", "MoreGamesBtn"},
        {"Menu", "Privacy policy", "PrivacyPolicyBtn"},
        {"Menu", "Exit", "ExitButton"},
        {"Menu", "Yes", "ExitYes"},
        {"Menu", "No", "ExitNo"},
        {"Menu", "ON", "SOundOnOffBtn"},
        {"Menu", "OFF", "SOundOnOffBtn"},
        {"Menu", "ON", "MusicOnOffBtn"},
        {"Menu", "OFF", "MusicOnOffBtn"},
        {"Menu", "Privacy policy", "PrivacyPolicy"}, // in the settings panel
        {"Menu", "Back", "SettingBackButton"},
        {"Menu", "Rate us", "RateUs"},          // in the rate-us dialog
        {"LevelSelection", "", "OnLevelClick"}, // the mission buttons, numbered when shown
        {"LevelSelection", "Next", "LoadNextLevel"},
        {"LevelSelection", "Back", "BackBtn"},
        {"WeaponSelection", "Submachine gun", "CheckWeapon_LockUnlock"},
        {"WeaponSelection", "Shotgun", "CheckWeapon_LockUnlock"},
        {"WeaponSelection", "Assault rifle", "CheckWeapon_LockUnlock"},
        {"WeaponSelection", "Sniper rifle", "CheckWeapon_LockUnlock"},
        {"WeaponSelection", "Buy", "BuyBtn"},
        {"WeaponSelection", "Select", "SelectBtn"},
        {"WeaponSelection", "Back", "BackBtn"},
    };
    EXPECT_EQ(found, promised);
}

} // namespace
