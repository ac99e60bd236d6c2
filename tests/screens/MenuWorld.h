// A running engine on the game's own scenes: the first scene with the long-lived objects (the
// advertising facade under the manual policy, or taken away when asked), then "MainMenu" as the
// game ships it, its views reached by lookup. Probes mark on a timeline when each view is shown
// or hidden.
#pragma once

#include "ads/IAdManager.h"
#include "audio/SoundController.h"
#include "content/MenuScene.h"
#include "content/Scenes.h"
#include "content/SplashScene.h"
#include "content/WeaponCatalog.h"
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
#include "tests/support/TestEngine.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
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

struct MenuOptions {
    // Without, the facade's object is gone before the menu comes.
    bool ads = false;
};

struct MenuWorld {
    static constexpr int kMissions = content::kMissionCount;

    Timeline timeline; // outlives the engine, whose objects mark on it
    TestEngine t;      // 0.02 s frames, empty storage
    MenuOptions options;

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

    explicit MenuWorld(MenuOptions chosen = {}) : options(chosen) {
        // No ad fills unless a test reports it, so none covers a screen on its own.
        adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Step(2); // the long-lived objects appear, then start
        if (options.ads) {
            facade = IAdManager::Instance();
        } else {
            t->Destroy(*t->FindObject("AdManager"));
            t.Step();
        }
        timeline.Listen(GameViewController::fadeIn, "fadeIn");
        timeline.Listen(GameViewController::fadeOut, "fadeOut");
    }

    // Loads the menu scene and lets it start; times count from that frame.
    void LoadMenu() {
        t->LoadScene(content::kMenuScene);
        t.Step(); // the scene appears at the end of this frame
        t.Step(); // its components start
        controller = One<GameViewController>();
        menu = One<Menu>();
        settings = One<SettingsUI>();
        levels = One<LevelSelection>();
        weapons = One<WeaponSelection>();
        rateUs = One<RateUsDialog>();
        loadingScreen = One<loading::LoadingScreen>();
        ASSERT_TRUE(controller && menu && settings && levels && weapons && rateUs && loadingScreen);
        ASSERT_EQ(GameViewController::Instance(), controller);
        for (const char* view : {"Menu", "LevelSelection", "WeaponSelection"})
            Find(view).Add<ShowProbe>().timeline = &timeline;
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
        engine::SceneObject* found = nullptr;
        for (std::size_t i = 0; i < t->RootCount() && !found; ++i)
            found = FindBelow(t->RootAt(i), path);
        if (!found) {
            ADD_FAILURE() << "no object " << path;
            throw std::runtime_error("no object " + std::string(path));
        }
        return *found;
    }
    bool Shown(std::string_view path) { return Find(path).ActiveInHierarchy(); }
    engine::SceneObject& Mission(int number) {
        return levels->levelHolder->Child(static_cast<std::size_t>(number - 1));
    }
    // Missions whose button is interactable with its lock hidden, and those whose marker shows.
    std::vector<int> Unlocked() {
        std::vector<int> found;
        for (int n = 1; n <= kMissions; ++n) {
            engine::SceneObject& button = Mission(n);
            const bool open = button.Get<engine::ButtonWidget>()->interactable;
            EXPECT_EQ(open, !button.Child(1).ActiveSelf()) << "lock of mission " << n;
            if (open) found.push_back(n);
        }
        return found;
    }
    std::vector<int> Marked() {
        std::vector<int> found;
        for (int n = 1; n <= kMissions; ++n)
            if (Mission(n).Child(2).ActiveSelf()) found.push_back(n);
        return found;
    }
    std::string Text(std::string_view path) { return Find(path).Get<engine::TextLabel>()->text; }
    float Fill(std::string_view path) {
        return Find(path).Get<engine::ImageWidget>()->FillAmount();
    }

    SoundController& Sound() { return *SoundController::Instance(); }
    engine::AudioSource& Music() { return *Sound().bgMusicAudioSource; }
    const engine::AudioClip& MenuTrack() { return Sound().bgMusicUI; }
    const engine::AudioClip& MissionTrack() { return Sound().bgMusicGamePlay; }
    // Clicks that sounded on the effects source.
    int Clicks() {
        const auto& history = Sound().sfxAudioSource->History();
        return static_cast<int>(std::count_if(history.begin(), history.end(), [](const auto& e) {
            return e.kind == engine::AudioSource::EventKind::OneShot &&
                   e.clip == content::kClickSound;
        }));
    }
    GameData& Data() { return GameController::Instance()->GetGameData(); }
    int Lines(std::string_view fragment) {
        const auto lines = t.Log().Lines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& l) {
            return l.text.find(fragment) != std::string::npos;
        }));
    }

private:
    // The scene's one component of type T, shown or not.
    template <class T>
    T* One() {
        const std::vector<T*> all = t->FindAll<T>(true);
        EXPECT_EQ(all.size(), 1u) << "one of each in the menu scene";
        return all.empty() ? nullptr : all.front();
    }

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
};

} // namespace screens_testing
