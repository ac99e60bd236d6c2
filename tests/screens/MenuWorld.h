// A running engine with the long-lived objects (game controller, sound controller with its two
// sources and three clips, the advertising facade when asked for) and a menu scene laid out as
// the game's content does: the view controller, the main menu with its settings and exit panels,
// level selection with its mission buttons, the weapon shop, a rating prompt and the loading
// screen, every button bound to its handler by name. Probes mark on a timeline when each view is
// shown or hidden.
#pragma once

#include "audio/SoundController.h"
#include "platform/ads/NetworkHost.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "platform/loading/LoadingScreen.h"
#include "screens/GameViewController.h"
#include "screens/LevelSelection.h"
#include "screens/Menu.h"
#include "screens/RateUsDialog.h"
#include "screens/SettingsUI.h"
#include "screens/WeaponSelection.h"
#include "state/GameController.h"
#include "state/WeaponModel.h"
#include "tests/ads/AdsFixture.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace screens_testing {

using testing_support::TestEngine;
using testing_support::Timeline;
using Entries = std::vector<std::string>;

// Marks "show <object>" and "hide <object>" (not when destroyed) on a timeline.
class ShowProbe : public engine::ComponentOf<ShowProbe> {
public:
    // Not owned. While it is null the probe marks nothing; ViewObject sets it right after adding
    // the probe.
    Timeline* timeline = nullptr;
    void OnEnabled() override {
        if (timeline) timeline->Mark("show " + Object().Name());
    }
    void OnDisabled() override {
        if (timeline && IsAlive()) timeline->Mark("hide " + Object().Name());
    }
};

// One row of the shop. BuildShop copies it into a WeaponModel, and its position in the list
// becomes the weapon's id.
struct ShopWeapon {
    int price;
    float ammo, accuracy, hitEffect;
};

struct MenuOptions {
    bool ads = false;
    // Also the upper bound for Unlocked and Marked, so it must not change once the menu scene is
    // built.
    int missionButtons = 20;
    std::vector<ShopWeapon> shop = {{0, 0.9f, 0.45f, 0.3f},
                                    {300, 0.35f, 0.3f, 0.75f},
                                    {600, 0.7f, 0.65f, 0.55f},
                                    {1200, 0.2f, 0.95f, 1.0f}};
};

// Constructing it gives a running engine without a menu; LoadMenu then builds the scene, and
// ToLevelSelection or ToWeapons go on from there. The scene builders capture this, so a world has
// to stay where it was constructed.
struct MenuWorld {
    Timeline timeline; // outlives the engine, whose objects mark on it
    TestEngine t;      // 0.02 s frames, empty storage
    MenuOptions options;
    engine::AudioClip menuTrack{"menu", 60.0};
    engine::AudioClip missionTrack{"mission", 60.0};
    // Clicks() recognises the sound by this clip's name, so the two must agree.
    engine::AudioClip click{"click", 0.2};

    // Stays null when the options ask for no ads.
    IAdManager* facade = nullptr;
    // This pointer and the ones below are filled by BuildMenu, so they are null until LoadMenu has
    // run. They point to components of the scene and are not owned.
    GameViewController* controller = nullptr;
    Menu* menu = nullptr;
    SettingsUI* settings = nullptr;
    LevelSelection* levels = nullptr;
    WeaponSelection* weapons = nullptr;
    RateUsDialog* rateUs = nullptr;
    loading::LoadingScreen* loadingScreen = nullptr;

    explicit MenuWorld(MenuOptions chosen = {}) : options(std::move(chosen)) {
        // The policy has to be in force before the Start scene creates the facade.
        if (options.ads) adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
        // The long-lived objects come with a first scene of their own, as in the game.
        t->RegisterScene("Start", [this](engine::SceneBuild& b) {
            b.Object("GameController").Add<GameController>();
            AddSound(b.Object("SoundController"));
            if (options.ads) facade = &ads_testing::AddFacade(b.Object("AdManager"));
        });
        t->LoadScene("Start");
        t.Step(2); // they appear, then start
        for (const char* scene : {"GamePlay", "SampleScene"})
            t->RegisterScene(scene, [](engine::SceneBuild& b) { b.Object("Scenery"); });
        // The builder runs when the scene is loaded, not here, so options changed before LoadMenu
        // still count, and loading the menu again refills the pointers.
        t->RegisterScene("MainMenu", [this](engine::SceneBuild& b) { BuildMenu(b); });
        // Fades and the probes' marks land in one list, which is how a test can check their order,
        // as in "0 fadeOut" followed by "1000 hide Menu".
        timeline.Listen(GameViewController::fadeIn, "fadeIn");
        timeline.Listen(GameViewController::fadeOut, "fadeOut");
    }

    // Loads the menu scene and lets it start; times count from that frame.
    void LoadMenu() {
        // The assertion below returns from this helper alone: the test goes on after a failure,
        // with the timeline not restarted.
        t->LoadScene("MainMenu");
        t.Step(); // the scene appears at the end of this frame
        t.Step(); // its components start
        ASSERT_EQ(GameViewController::Instance(), controller);
        // Puts what was marked during loading behind, so a press straight after LoadMenu reads as
        // time 0.
        timeline.Restart();
    }

    // The way the player gets there from the main menu; times count from its arrival.
    void ToLevelSelection() {
        // Expects the main menu to be showing. The switch ends in the frame that completes one
        // second, so Advance(1.0) is just enough.
        Press("PlayBtn");
        t.Advance(1.0);
        ASSERT_TRUE(levels->IsShown());
        timeline.Restart();
    }
    void ToWeapons() {
        // Starts from the main menu too, not from level selection, because it takes that step
        // itself.
        ToLevelSelection();
        Press("LoadNextLevel");
        t.Advance(1.0);
        ASSERT_TRUE(weapons->IsShown());
        timeline.Restart();
    }

    // ---- pressing
    // Clicks the first shown, interactable button bound to `handler`.
    void Press(std::string_view handler) {
        // Several components have a handler of the same name: BackBtn exists on the settings
        // panel, level selection and the shop. Which one is pressed depends on what is shown at
        // the time.
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        ASSERT_NE(button, nullptr) << "no shown button for " << handler;
        EXPECT_TRUE(button->Click()) << handler;
    }
    bool CanPress(std::string_view handler) {
        // False both when no such button is shown and when the one found takes no clicks, so a
        // test can ask without the failure that Press would record.
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        return button && button->interactable;
    }

    // ---- reading
    engine::SceneObject& Find(std::string_view path) {
        // Tries the root objects in turn and stops at the first that leads to the whole path.
        // Hidden objects are found as well, which Shown relies on.
        engine::SceneObject* found = nullptr;
        for (std::size_t i = 0; i < t->RootCount() && !found; ++i)
            found = FindBelow(t->RootAt(i), path);
        if (!found) {
            ADD_FAILURE() << "no object " << path;
            // A reference has to be returned, so there is nothing to give back for a wrong path;
            // the exception ends the test, and the failure above names the path.
            throw std::runtime_error("no object " + std::string(path));
        }
        return *found;
    }
    // Takes the parents into account: a panel left active under a hidden Menu counts as not shown.
    // A mistyped path throws instead of passing for hidden.
    bool Shown(std::string_view path) { return Find(path).ActiveInHierarchy(); }
    // Missions count from 1 and children from 0, so mission 1 is child 0. The number must lie
    // between 1 and options.missionButtons.
    engine::SceneObject& Mission(int number) {
        return levels->levelHolder->Child(static_cast<std::size_t>(number - 1));
    }
    // Missions whose button is interactable with its lock hidden, and those whose marker shows.
    std::vector<int> Unlocked() {
        std::vector<int> found;
        for (int n = 1; n <= options.missionButtons; ++n) {
            engine::SceneObject& button = Mission(n);
            const bool open = button.Get<engine::ButtonWidget>()->interactable;
            // Child 1 is the lock, by the order in which BuildLevels adds them: label 0, lock 1,
            // marker 2. Button and lock have to agree on every mission, open or not. ActiveSelf
            // reads the lock's own flag, so the answer holds even while the view is hidden.
            EXPECT_EQ(open, !button.Child(1).ActiveSelf()) << "lock of mission " << n;
            if (open) found.push_back(n);
        }
        return found;
    }
    std::vector<int> Marked() {
        std::vector<int> found;
        for (int n = 1; n <= options.missionButtons; ++n)
            if (Mission(n).Child(2).ActiveSelf()) found.push_back(n);
        return found;
    }
    // The path must lead to an object with a TextLabel, for example
    // "WeaponSelection/PriceTag/Price".
    std::string Text(std::string_view path) { return Find(path).Get<engine::TextLabel>()->text; }
    float Fill(std::string_view path) {
        return Find(path).Get<engine::ImageWidget>()->FillAmount();
    }

    SoundController& Sound() { return *SoundController::Instance(); }
    engine::AudioSource& Music() { return *Sound().bgMusicAudioSource; }
    // Clicks that sounded on the effects source.
    int Clicks() {
        // The history runs from the construction of the world and is not reset by LoadMenu, so a
        // test that loads more than once should compare the count before and after.
        const auto& history = Sound().sfxAudioSource->History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& e) {
            return e.kind == engine::AudioSource::EventKind::OneShot && e.clip == "click";
        }));
    }
    // A reference to the controller's own data, so what a test writes through it is what the
    // screens read.
    GameData& Data() { return GameController::Instance()->GetGameData(); }
    // Counts lines, not occurrences: a line that holds the fragment twice adds 1.
    int Lines(std::string_view fragment) {
        const auto lines = t.Log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }

private:
    // Each call uses up one name of the path. For "Menu/SettingPanel" the first call matches
    // "Menu" and hands "SettingPanel" to the children, where no slash is left and the matching
    // child is the result. If a child matches by name but the rest is not below it, the search
    // goes on with its siblings.
    static engine::SceneObject* FindBelow(engine::SceneObject& object, std::string_view path) {
        const std::size_t slash = path.find('/');
        const std::string_view head = path.substr(0, slash);
        if (object.Name() != head) return nullptr;
        if (slash == std::string_view::npos) return &object;
        const std::string_view rest = path.substr(slash + 1);
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (engine::SceneObject* found = FindBelow(object.Child(i), rest)) return found;
        return nullptr;
    }

    void AddSound(engine::SceneObject& o) {
        auto& music = o.AddChild("Music").Add<engine::AudioSource>();
        // Starts on the mission track, so that hearing the menu track later shows that a screen
        // changed it.
        music.clip = missionTrack;
        music.loop = true;
        auto& effects = o.AddChild("Effects").Add<engine::AudioSource>();
        auto& sound = o.Add<SoundController>();
        sound.bgMusicAudioSource = &music;
        sound.sfxAudioSource = &effects;
        sound.bgMusicGamePlay = missionTrack;
        sound.bgMusicUI = menuTrack;
        sound.ButtonSound = click;
    }

    static engine::ButtonWidget& Button(engine::SceneObject& parent, std::string name,
                                        engine::Component& target, std::string handler,
                                        engine::OperationArgument argument = {}) {
        // The handler is bound by name and the argument is fixed here, so each click passes the
        // same one. The widget is returned for callers that need it or its object.
        auto& button = parent.AddChild(std::move(name)).Add<engine::ButtonWidget>();
        button.Bind(target, std::move(handler), std::move(argument));
        return button;
    }

    engine::SceneObject& ViewObject(engine::SceneBuild& b, const char* name, Views id) {
        engine::SceneObject& o = b.Object(name);
        // Only the main menu starts visible. The flag is set before any component is added, so
        // those of the other views join an object that is already inactive.
        o.SetActive(id == Views::MainMenu);
        o.Add<ShowProbe>().timeline = &timeline;
        return o;
    }

    void BuildMenu(engine::SceneBuild& b) {
        controller = &b.Object("GameViewController").Add<GameViewController>();

        engine::SceneObject& menuObject = ViewObject(b, "Menu", Views::MainMenu);
        menu = &menuObject.Add<Menu>();
        // Object name first, handler second. Press goes by the handler, paths given to Find go by
        // the object name.
        const std::pair<const char*, const char*> menuButtons[] = {
            {"Play", "PlayBtn"},           {"MoreGames", "MoreGamesBtn"},
            {"RateUs", "RateUsBtn"},       {"Privacy", "PrivacyPolicyBtn"},
            {"Settings", "SettingButton"}, {"Exit", "ExitButton"}};
        for (const auto& [name, handler] : menuButtons)
            Button(menuObject, name, *menu, handler);

        engine::SceneObject& panel = menuObject.AddChild("SettingPanel");
        panel.SetActive(false);
        settings = &panel.Add<SettingsUI>();
        // Laid out the wrong way round, so only showing the panel puts the switches right.
        settings->soundOnBtn =
            &Button(panel, "SoundOn", *settings, "SOundOnOffBtn", "OFF").Object();
        settings->soundOffBtn =
            &Button(panel, "SoundOff", *settings, "SOundOnOffBtn", "ON").Object();
        settings->musicOnBtn =
            &Button(panel, "MusicOn", *settings, "MusicOnOffBtn", "OFF").Object();
        settings->musicOffBtn =
            &Button(panel, "MusicOff", *settings, "MusicOnOffBtn", "ON").Object();
        settings->soundOnBtn->SetActive(false);
        settings->musicOnBtn->SetActive(false);
        Button(panel, "Back", *settings, "BackBtn");
        Button(panel, "Privacy", *settings, "PrivacyPolicy");
        // On the panel but bound to the menu, whereas Back above goes to the panel's own
        // component. Both ways of closing it can thus be pressed.
        Button(panel, "Close", *menu, "SettingBackButton");
        menu->SettingPanel = &panel;

        engine::SceneObject& exit = menuObject.AddChild("ExitPanel");
        exit.SetActive(false);
        Button(exit, "Yes", *menu, "ExitYes");
        Button(exit, "No", *menu, "ExitNo");
        menu->exitPanel = &exit;

        engine::SceneObject& loader = b.Object("LoadingScreen");
        loadingScreen = &loader.Add<loading::LoadingScreen>();
        // The part that is shown and hidden is a child, so the object with the LoadingScreen
        // component stays active throughout.
        loadingScreen->view = &loader.AddChild("Screen");
        loadingScreen->view->SetActive(false);

        // Active from the start and outside the views, so its button can be pressed right after
        // LoadMenu. It has no probe, and closing it leaves no mark on the timeline.
        engine::SceneObject& dialog = b.Object("RateUsDialog");
        rateUs = &dialog.Add<RateUsDialog>();
        Button(dialog, "Rate", *rateUs, "RateUs");

        BuildLevels(ViewObject(b, "LevelSelection", Views::LevelSelection));
        BuildShop(ViewObject(b, "WeaponSelection", Views::Weapons));

        // Comes last because levels and weapons are set by the two calls above; any earlier they
        // would be null or belong to a previous load.
        controller->mainMenu = menu;
        controller->settings = settings;
        controller->levelSelection = levels;
        controller->weaponSelection = weapons;
    }

    // Every mission button as the scene lays it out: locked, lock shown, marker hidden.
    void BuildLevels(engine::SceneObject& o) {
        levels = &o.Add<LevelSelection>();
        engine::SceneObject& holder = o.AddChild("Levels");
        for (int n = 1; n <= options.missionButtons; ++n) {
            // All mission buttons share one handler name and have no argument, so Press cannot
            // choose among them; a test reaches a particular one through Mission.
            engine::ButtonWidget& button =
                Button(holder, std::to_string(n), *levels, "OnLevelClick");
            button.interactable = false;
            // The order of these three children matters, since Unlocked and Marked read them by
            // index.
            button.Object().AddChild("Label").Add<engine::TextLabel>();
            button.Object().AddChild("Lock");
            button.Object().AddChild("Marker").SetActive(false);
        }
        levels->levelHolder = &holder;
        // Next and Back hang on the view itself, not on the holder, whose children must be the
        // missions alone for Mission to count correctly.
        Button(o, "Next", *levels, "LoadNextLevel");
        Button(o, "Back", *levels, "BackBtn");
    }

    void BuildShop(engine::SceneObject& o) {
        weapons = &o.Add<WeaponSelection>();
        weapons->totalEarning = o.AddChild("Coins").Add<engine::TextLabel>();
        // The price label sits below the tag, so hiding the tag hides the price with it.
        engine::SceneObject& tag = o.AddChild("PriceTag");
        weapons->priceTag = &tag;
        weapons->weaponPrice = tag.AddChild("Price").Add<engine::TextLabel>();
        weapons->buyBtn = &Button(o, "Buy", *weapons, "BuyBtn").Object();
        weapons->selectBtn = &Button(o, "Select", *weapons, "SelectBtn").Object();
        Button(o, "Back", *weapons, "BackBtn");
        weapons->ammo = o.AddChild("Ammo").Add<engine::ImageWidget>();
        weapons->accuracy = o.AddChild("Accuracy").Add<engine::ImageWidget>();
        weapons->hitEffect = o.AddChild("HitEffect").Add<engine::ImageWidget>();
        // The models, the frames and the thumbnails' arguments all follow this index and must stay
        // in step. With the default shop, id 1 gives Weapon1 at a price of 300, Frame1, and Thumb1
        // passing 1.
        for (std::size_t id = 0; id < options.shop.size(); ++id) {
            const ShopWeapon& entry = options.shop[id];
            const std::string n = std::to_string(id);
            engine::SceneObject& shown = o.AddChild("Weapon" + n);
            // Weapons and frames are all laid out hidden, so whichever is visible later was shown
            // by the shop.
            shown.SetActive(false);
            auto& model = shown.Add<WeaponModel>();
            model.price = entry.price;
            model.ammoValue = entry.ammo;
            model.accuracyValue = entry.accuracy;
            model.hitEffectValue = entry.hitEffect;
            weapons->weapons.emplace_back(model);
            engine::SceneObject& frame = o.AddChild("Frame" + n);
            frame.SetActive(false);
            weapons->frames.emplace_back(frame);
            Button(o, "Thumb" + n, *weapons, "CheckWeapon_LockUnlock", static_cast<int>(id));
        }
    }
};

} // namespace screens_testing
