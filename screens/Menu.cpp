// The menu's handlers in the order of their steps; the web addresses come from the game's
// configuration with neutral defaults, so a build without them still opens a page.
#include "screens/Menu.h"

#include "ads/IAdManager.h"
#include "audio/SoundController.h"
#include "platform/engine/Engine.h"
#include "screens/ScreenActions.h"

#include <string>
#include <utility>

namespace {

constexpr std::string_view kMoreGamesPage = "https://play.example.com/store/apps/dev?id=0";
constexpr std::string_view kPrivacyPolicyPage = "https://www.example.com/privacy-policy";

// The field name serves the log alone; a panel that is not set is reported and the press has no
// other effect.
void Show(const engine::Ref<engine::SceneObject>& panel, const char* field, bool shown) {
    if (engine::SceneObject* object = panel.Get()) {
        object->SetActive(shown);
    } else {
        engine::LogError(std::string("Menu: the panel '") + field + "' is not set");
    }
}

} // namespace

void Menu::OnEnabled() {
    // The three steps do not depend on each other: a missing advertising facade is passed over
    // silently, and the pointer is freed whether or not there is a sound controller.
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowCenterTopBanner();
    Host().App().SetPointerLock(engine::PointerLock::None);
    if (SoundController* sound = SoundController::Instance()) {
        sound->ChangeBGMusic(SoundClip::bgMusicUI);
    } else {
        engine::LogWarning("Menu: no SoundController in the loaded scenes: the music stays");
    }
}

void Menu::PlayBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    // The menu is asked to close at once, while the level selection appears a second later;
    // presses arriving while the menu is closing are dropped by the check above.
    SwitchView(Views::MainMenu, Views::LevelSelection);
}

void Menu::MoreGamesBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    OpenConfiguredAddress(Host(), "moreGamesPageUrl", kMoreGamesPage);
}

void Menu::RateUsBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    // The game's own page: by default the store page of its package.
    const std::string ownPage =
        "https://play.example.com/store/apps/details?id=" + Host().App().PackageId();
    // The package's page is built at the press because the identifier comes from the running
    // application; an address configured under appStorePageUrl takes its place.
    OpenConfiguredAddress(Host(), "appStorePageUrl", ownPage);
}

void Menu::PrivacyPolicyBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    // The settings panel uses a different key for its own policy link, so changing one configured
    // address leaves the other alone.
    OpenConfiguredAddress(Host(), "menuPrivacyPolicyUrl", kPrivacyPolicyPage);
}

void Menu::SettingButton() {
    if (IsClosing()) return;
    PlayClickSound();
    // Activated directly rather than through SwitchView, since the panel's Open and Close do
    // nothing. The menu itself stays shown.
    Show(SettingPanel, "SettingPanel", true);
}

void Menu::SettingBackButton() {
    if (IsClosing()) return;
    PlayClickSound();
    // SettingsUI::BackBtn hides the same panel from its own side; hiding it here needs no word to
    // that view.
    Show(SettingPanel, "SettingPanel", false);
}

void Menu::ExitButton() {
    if (IsClosing()) return;
    // The confirmation is put up before the advertisement is requested, so the player can still
    // answer it when there is no facade.
    Show(exitPanel, "exitPanel", true);
    if (IAdManager* ads = IAdManager::Instance()) ads->ShowVideoNetworkInterstitial();
}

void Menu::ExitYes() {
    if (IsClosing()) return;
    // The confirmation panel is left as it is; this handler only requests the quit.
    Host().App().RequestQuit();
}

void Menu::ExitNo() {
    if (IsClosing()) return;
    // Reverses what ExitButton showed, without a click sound, like the other exit handlers.
    Show(exitPanel, "exitPanel", false);
}

const engine::OperationTable Menu::kOperations{
    {
        engine::Operation<&Menu::PlayBtn>("PlayBtn"),
        engine::Operation<&Menu::MoreGamesBtn>("MoreGamesBtn"),
        engine::Operation<&Menu::RateUsBtn>("RateUsBtn"),
        engine::Operation<&Menu::PrivacyPolicyBtn>("PrivacyPolicyBtn"),
        engine::Operation<&Menu::SettingButton>("SettingButton"),
        engine::Operation<&Menu::SettingBackButton>("SettingBackButton"),
        engine::Operation<&Menu::ExitButton>("ExitButton"),
        engine::Operation<&Menu::ExitYes>("ExitYes"),
        engine::Operation<&Menu::ExitNo>("ExitNo"),
    },
    &View::kOperations};
