// The menu scene's controller on timelines: the screen change (fade-out at once, old view
// hidden and new view shown in one frame a second later, then fade-in), the start rule, the
// settings rows, and the gameplay identifiers it ignores.
#include "screens/GameViewController.h"
#include "platform/engine/ButtonWidget.h"
#include "tests/support/InertView.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::InertView;
using testing_support::RecordingView;
using testing_support::TestEngine;
using testing_support::Timeline;
using Entries = std::vector<std::string>;

struct GameViewControllerTest : ::testing::Test {
    Timeline timeline;
    TestEngine t; // 0.02 s frames
    GameViewController* controller = nullptr;
    RecordingView* menu = nullptr;
    RecordingView* levels = nullptr;
    RecordingView* weapons = nullptr;
    InertView* settings = nullptr;

    GameViewControllerTest() {
        timeline.Listen(GameViewController::fadeIn, "fadeIn");
        timeline.Listen(GameViewController::fadeOut, "fadeOut");
    }

    // Loads the menu scene with `shown` as its only visible view and lets it start.
    void Load(Views shown) {
        t->RegisterScene("MainMenu", [this, shown](engine::SceneBuild& b) {
            auto& c = b.Object("GameViewController").Add<GameViewController>();
            auto view = [&](const char* name, Views id) -> RecordingView& {
                engine::SceneObject& o = b.Object(name);
                o.SetActive(id == shown);
                auto& v = o.Add<RecordingView>();
                v.timeline = &timeline;
                return v;
            };
            c.mainMenu = menu = &view("Menu", Views::MainMenu);
            c.levelSelection = levels = &view("LevelSelection", Views::LevelSelection);
            c.weaponSelection = weapons = &view("WeaponSelection", Views::Weapons);
            c.settings = settings = &b.Object("SettingsUI").Add<InertView>();
        });
        t->LoadScene("MainMenu");
        t.Step(); // the scene appears at the end of this frame
        t.Step(); // its components start
        controller = GameViewController::Instance();
        ASSERT_NE(controller, nullptr);
        timeline.Restart(); // from the frame in which the scene started
    }

    // Puts the scene on one screen, as earlier screen changes would have.
    void ShowOnly(Views shown) {
        menu->Object().SetActive(shown == Views::MainMenu);
        levels->Object().SetActive(shown == Views::LevelSelection);
        weapons->Object().SetActive(shown == Views::Weapons);
        timeline.Restart();
    }
};

struct ScreenChange {
    Views from, to;
    const char* hidden;
    const char* shown;
};

TEST_F(GameViewControllerTest, AScreenChangeFadesOutAtOnceAndSwapsTheViewsInOneFrameASecondLater) {
    const ScreenChange changes[] = {
        {Views::MainMenu, Views::LevelSelection, "Menu", "LevelSelection"},           // Play
        {Views::LevelSelection, Views::Weapons, "LevelSelection", "WeaponSelection"}, // Next
        {Views::LevelSelection, Views::MainMenu, "LevelSelection", "Menu"},           // Back
        {Views::Weapons, Views::LevelSelection, "WeaponSelection", "LevelSelection"}, // Back
    };
    for (const ScreenChange& change : changes) {
        SCOPED_TRACE(change.hidden + std::string(" to ") + change.shown);
        Load(Views::MainMenu);
        ShowOnly(change.from);
        controller->CloseView(change.from);
        controller->OpenView(change.to);
        EXPECT_EQ(timeline.Entries(), Entries{"0 fadeOut"});

        t.Advance(0.98);
        EXPECT_EQ(timeline.Entries(), Entries{"0 fadeOut"}) << "the old view stays visible";
        t.Step();
        EXPECT_EQ(timeline.Entries(),
                  (Entries{"0 fadeOut", std::string("1000 hide ") + change.hidden,
                           std::string("1000 show ") + change.shown, "1000 fadeIn"}));
        t.Advance(2.0);
        EXPECT_EQ(timeline.Entries().size(), 4u);
    }
}

// The main menu opens by itself, with the usual second's wait, only when the scene hides it.
TEST_F(GameViewControllerTest, WhenStartedItOpensTheMainMenuUnlessItIsShown) {
    struct Case {
        Views shownAtLoad;
        Entries expected;
    };
    const Case cases[] = {
        {Views::LevelSelection, {"1000 show Menu", "1000 fadeIn"}},
        {Views::MainMenu, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.shownAtLoad));
        Load(c.shownAtLoad);
        t.Advance(0.98);
        EXPECT_EQ(timeline.Entries(), Entries{});
        t.Step();
        t.Advance(2.0);
        EXPECT_EQ(timeline.Entries(), c.expected);
    }
}

TEST_F(GameViewControllerTest, TheSettingsRowsCallTheViewAndRaiseNothing) {
    Load(Views::MainMenu);
    controller->OpenView(Views::Settings);
    controller->CloseView(Views::Settings);
    EXPECT_EQ(settings->closes, 1) << "at once";
    t.Advance(0.98);
    EXPECT_EQ(settings->opens, 0);
    t.Step();
    EXPECT_EQ(settings->opens, 1);
    t.Advance(2.0);
    EXPECT_EQ(timeline.Entries(), Entries{});
}

TEST_F(GameViewControllerTest, GameplayIdentifiersAreIgnored) {
    Load(Views::MainMenu);
    for (Views view : {Views::GameOver, Views::pause, Views::Revive, static_cast<Views>(42)}) {
        controller->OpenView(view);
        controller->CloseView(view);
    }
    t.Advance(4.0);
    EXPECT_EQ(timeline.Entries(), Entries{});
    EXPECT_TRUE(menu->IsShown());
    EXPECT_EQ(settings->opens + settings->closes, 0);
}

TEST_F(GameViewControllerTest, ClosingAHiddenViewStillRaisesFadeOut) {
    Load(Views::MainMenu);
    controller->CloseView(Views::Weapons);
    t.Advance(2.0);
    EXPECT_EQ(timeline.Entries(), Entries{"0 fadeOut"});
    EXPECT_FALSE(weapons->IsShown());
}

// Scene content reaches the controller through bindings with the identifier as an integer.
TEST_F(GameViewControllerTest, BindingsPassTheIdentifierAsAnInteger) {
    Load(Views::MainMenu);
    auto& button = t->CreateObject("PlayBtn").Add<engine::ButtonWidget>();
    button.Bind(*controller, "CloseView", static_cast<int>(Views::MainMenu));
    button.Bind(*controller, "OpenView", static_cast<int>(Views::LevelSelection));
    button.Bind(*controller, "OpenView", std::string("LevelSelection"));
    t.Step();
    timeline.Restart();
    ASSERT_TRUE(button.Click());
    t.Advance(1.0);
    EXPECT_EQ(timeline.Entries(),
              (Entries{"0 fadeOut", "1000 hide Menu", "1000 show LevelSelection", "1000 fadeIn"}));
    EXPECT_TRUE(t.Log().Contains("OpenView: the argument is not a view identifier"));
}

} // namespace
