// Each button of every shipped scene, tapped where the player reads its caption, reaches the
// handler that caption promises: one row a button (the scene, the screen it stands on, its
// caption, the handler the tap reached). The button's screen is brought up first (its panel
// shown, the rest of the scene as it loaded), and the tap goes through the one hit test, so a
// caption over the wrong button, a button covered by another widget or a button bound to another
// button's handler fails its row; a button added or taken away fails the table until its row is
// written.
#include "app/ButtonPress.h"
#include "content/Scenes.h"
#include "content/TwoModeScene.h"
#include "platform/ads/NetworkHost.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/render/HitTest.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <tuple>
#include <utility>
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

const engine::TextLabel* CaptionLabel(const engine::ButtonWidget& button) {
    return button.Object().GetInChildren<engine::TextLabel>();
}

std::string CaptionOf(const engine::ButtonWidget& button) {
    const engine::TextLabel* label = CaptionLabel(button);
    return label ? label->text : "";
}

// The engine used for asking is gone when this returns, before the test makes its next one; the
// names are strings of their own, so the loop can go on using them.
std::vector<std::string> ShippedSceneNames() {
    testing_support::TestEngine t;
    content::RegisterScenes(t.Engine());
    return t->SceneNames();
}

// Every object of the world and whether it is shown on its own, to put the world back as it was
// after a screen was brought up (its components may show or hide others on the way).
std::vector<std::pair<engine::SceneObject*, bool>> Shows(engine::Engine& world) {
    std::vector<std::pair<engine::SceneObject*, bool>> all;
    const auto visit = [&all](engine::SceneObject& o, const auto& self) -> void {
        all.emplace_back(&o, o.ActiveSelf());
        for (std::size_t i = 0; i < o.ChildCount(); ++i)
            self(o.Child(i), self);
    };
    for (std::size_t i = 0; i < world.RootCount(); ++i)
        visit(world.RootAt(i), visit);
    return all;
}

// Brings the button's screen up: shows every hidden object from its root down to the button,
// again where the screen's own logic hid one on the way (Buy while the weapon is owned).
void ShowTheWayTo(engine::ButtonWidget& button) {
    for (int pass = 0; pass < 3 && !button.Object().ActiveInHierarchy(); ++pass) {
        std::vector<engine::SceneObject*> hidden;
        for (engine::SceneObject* o = &button.Object(); o; o = o->Parent())
            if (!o->ActiveSelf()) hidden.push_back(o);
        for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
            (*it)->SetActive(true);
    }
}

// Where the player reads the button: its caption when it has one, else the button itself.
engine::Vector2 WhereItReads(const render::UiLayout& layout, const engine::ButtonWidget& button) {
    const engine::TextLabel* label = CaptionLabel(button);
    const render::UiLayout::Item* item =
        label && !label->text.empty() ? layout.Find(*label) : layout.Find(button);
    return item ? item->rect.Centre() : engine::Vector2{-1, -1};
}

// Taps `button` where it reads and names what the tap reached: the handlers of the button hit,
// or what stood there instead. A button sharing the place (a switch's other state, Buy beside
// Select) is set aside for the tap, as the screen shows one of them at a time.
std::vector<std::string> TapReaches(engine::Engine& world, engine::ButtonWidget& button) {
    render::HitTest screen;
    std::vector<engine::SceneObject*> setAside;
    render::Hit hit;
    for (int attempt = 0; attempt < 4; ++attempt) {
        screen.Build(world, kTapCanvas);
        hit = screen.At(WhereItReads(screen.Layout(), button));
        if (hit.kind != render::Hit::Kind::Button || hit.button == &button) break;
        const render::UiLayout::Item* mine = screen.Layout().Find(button);
        const render::UiLayout::Item* other = screen.Layout().Find(*hit.button);
        if (!mine || !other || mine->rect.x0 != other->rect.x0 || mine->rect.y0 != other->rect.y0 ||
            mine->rect.x1 != other->rect.x1 || mine->rect.y1 != other->rect.y1)
            break;
        hit.button->Object().SetActive(false);
        setAside.push_back(&hit.button->Object());
    }
    std::vector<std::string> reached;
    if (hit.kind == render::Hit::Kind::Button && hit.button == &button) {
        for (const engine::ButtonWidget::Binding& binding : button.onClick)
            reached.push_back(binding.handler);
    } else {
        reached.push_back("(" + hit.What() + ")");
    }
    for (engine::SceneObject* o : setAside)
        o->SetActive(true);
    return reached;
}

TEST(ShippedSceneButtons, EachCaptionTappedReachesTheHandlerItPromises) {
    std::set<Row> found;
    for (const std::string& scene : ShippedSceneNames()) {
        SCOPED_TRACE(scene);
        testing_support::TestEngine t;
        // No ad fills, so none covers a screen.
        adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Step(2);
        // The two-mode mission is started with its mode, mission and weapon, as the game does.
        if (scene == content::kTwoModeScene) {
            ASSERT_TRUE(content::StartTwoMode(t.Engine(), 1, 1, 0));
        } else {
            t->LoadScene(scene);
        }
        t.Step(3);
        // Captions as laid out, before a screen shown fills any in.
        std::vector<std::pair<engine::ButtonWidget*, std::string>> buttons;
        for (engine::ButtonWidget* button : t->FindAll<engine::ButtonWidget>(true))
            buttons.emplace_back(button, CaptionOf(*button));
        for (const auto& [button, caption] : buttons) {

            const auto asLoaded = Shows(t.Engine());
            ShowTheWayTo(*button);
            for (const std::string& reached : TapReaches(t.Engine(), *button))
                found.insert({scene, button->Object().Root().Name(), caption, reached});
            for (const auto& [object, shown] : asLoaded)
                object->SetActive(shown);
        }
    }
    std::vector<Row> unpromised, missing;
    std::set_difference(found.begin(), found.end(), kPromised.begin(), kPromised.end(),
                        std::back_inserter(unpromised));
    std::set_difference(kPromised.begin(), kPromised.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    for (const auto& [scene, screen, caption, reached] : unpromised)
        ADD_FAILURE() << scene << " / " << screen << ": '" << caption << "' reached " << reached;
    for (const auto& [scene, screen, caption, handler] : missing)
        ADD_FAILURE() << scene << " / " << screen << ": no tap on '" << caption << "' reached "
                      << handler;
}

} // namespace
