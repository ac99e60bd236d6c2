// The gameplay scene's controller on timelines: the game-over view three seconds after the
// request (twice requested: shown once, faded in twice), pause and revive opening while the
// game is frozen, their closes waiting for game time, and the menu identifiers it ignores.
#include "screens/UIViewController.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestEngine.h"
#include "tests/support/Timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::RecordingView;
using testing_support::TestEngine;
using testing_support::Timeline;
using Entries = std::vector<std::string>;

// Loads a GamePlay scene holding one UIViewController and three recording views, then drives
// OpenView and CloseView and compares what was recorded. The views and the two fade notifications
// write to one timeline as "<milliseconds> <event>", so an expected list checks order and time
// together. The scene must be loaded and stepped before the controller is fetched, and the
// timeline is restarted last, so each test begins at 0 with no entries. The timeline is declared
// before the engine and so outlives it, since the views keep a pointer to it.
struct UIViewControllerTest : ::testing::Test {
    Timeline timeline;
    TestEngine t; // 0.02 s frames
    UIViewController* controller = nullptr;
    RecordingView* gameOver = nullptr;
    RecordingView* pausePanel = nullptr;
    RecordingView* revivePanel = nullptr;

    explicit UIViewControllerTest(bool panelsShown = false) {
        t->RegisterScene("GamePlay", [this, panelsShown](engine::SceneBuild& b) {
            auto& c = b.Object("UIViewController").Add<UIViewController>();
            auto view = [&](const char* name) -> RecordingView& {
                engine::SceneObject& o = b.Object(name);
                o.SetActive(panelsShown);
                auto& v = o.Add<RecordingView>();
                v.timeline = &timeline;
                return v;
            };
            // The controller and the fixture get the same pointers, so a test can look directly at
            // the view the controller acts on.
            c.gameOver = gameOver = &view("GameOver");
            c.pausePanel = pausePanel = &view("Pause");
            c.revivePanel = revivePanel = &view("Revive");
        });
        t->LoadScene("GamePlay");
        t.Step();
        // May be null here: ASSERT_NE cannot be used in a constructor, so each test checks the
        // pointer first.
        controller = UIViewController::Instance();
        timeline.Listen(UIViewController::fadeIn, "fadeIn");
        timeline.Listen(UIViewController::fadeOut, "fadeOut");
        // Drops whatever the views recorded while the scene came up, which matters when the panels
        // start shown.
        timeline.Restart();
    }
};

TEST_F(UIViewControllerTest, GameOverRequestedTwiceWithinThreeSecondsShowsOnceAndFadesInTwice) {
    ASSERT_NE(controller, nullptr);
    controller->OpenView(Views::GameOver);
    t.Advance(1.0);
    controller->OpenView(Views::GameOver);

    // 1.0 + 1.98 is 2.98 s, one 0.02 s frame short of the first request's three seconds.
    t.Advance(1.98);
    EXPECT_EQ(timeline.Entries(), Entries{});
    t.Step(); // 3 s after the first request
    EXPECT_EQ(timeline.Entries(), (Entries{"3000 show GameOver", "3000 fadeIn"}));
    t.Advance(0.98);
    EXPECT_EQ(timeline.Entries().size(), 2u);
    t.Step(); // 3 s after the second
    EXPECT_EQ(timeline.Entries(), (Entries{"3000 show GameOver", "3000 fadeIn", "4000 fadeIn"}));
    // Each request keeps its own wait; the second finds the view shown already, so it only raises
    // fadeIn again.
    EXPECT_EQ(gameOver->timesShown, 1);
}

// The kit freezes the time scale before it asks for the pause view.
TEST_F(UIViewControllerTest, PauseAndReviveOpenAtTimeScaleZeroAndCloseOnlyAsGameTimeRuns) {
    ASSERT_NE(controller, nullptr);
    for (Views id : {Views::pause, Views::Revive}) {
        RecordingView* view = id == Views::pause ? pausePanel : revivePanel;
        SCOPED_TRACE(view->Object().Name());
        t->Time().SetTimeScale(0);
        controller->OpenView(id);
        EXPECT_TRUE(view->IsShown()) << "in the same frame, before any step";

        controller->CloseView(id);
        t.Advance(5.0);
        EXPECT_TRUE(view->IsShown()) << "the close waits for game time";
        t->Time().SetTimeScale(1);
        t.Advance(0.98);
        EXPECT_TRUE(view->IsShown());
        t.Step();
        EXPECT_FALSE(view->IsShown());
    }
    // The timeline counts game time: the five frozen seconds of each round are missing from it, so
    // Revive opens at 1000, where Pause was hidden.
    EXPECT_EQ(timeline.Entries(),
              (Entries{"0 show Pause", "1000 hide Pause", "1000 show Revive", "2000 hide Revive"}))
        << "no notification for either";
}

TEST_F(UIViewControllerTest, DecliningTheReviveHidesItAfterASecondAndShowsTheResultAfterThree) {
    ASSERT_NE(controller, nullptr);
    controller->OpenView(Views::Revive);
    controller->CloseView(Views::Revive);
    controller->OpenView(Views::GameOver);
    // All three requests start at 0 and wait independently; the fourth second shows that nothing
    // follows the result.
    t.Advance(4.0);
    EXPECT_EQ(timeline.Entries(),
              (Entries{"0 show Revive", "1000 hide Revive", "3000 show GameOver", "3000 fadeIn"}));
}

TEST_F(UIViewControllerTest, ClosingTheResultFadesOutAtOnceAndHidesItASecondLater) {
    ASSERT_NE(controller, nullptr);
    controller->CloseView(Views::GameOver); // hidden already: the fade-out is still raised
    EXPECT_EQ(timeline.Entries(), Entries{"0 fadeOut"});
    // Opened on the view itself, which skips the controller's three-second wait and its fadeIn;
    // the restart then drops the show entry.
    gameOver->Open();
    timeline.Restart();
    controller->CloseView(Views::GameOver);
    EXPECT_EQ(timeline.Entries(), Entries{"0 fadeOut"});
    t.Advance(0.98);
    EXPECT_TRUE(gameOver->IsShown());
    t.Step();
    EXPECT_EQ(timeline.Entries(), (Entries{"0 fadeOut", "1000 hide GameOver"}));
}

// Panels that start shown would record a hide if an ignored identifier closed one of them.
struct UIViewControllerShownTest : UIViewControllerTest {
    UIViewControllerShownTest() : UIViewControllerTest(true) {}
};

TEST_F(UIViewControllerShownTest, MenuIdentifiersAreIgnored) {
    ASSERT_NE(controller, nullptr);
    for (Views view : {Views::MainMenu, Views::LevelSelection, Views::Settings, Views::Weapons,
                       static_cast<Views>(-1)}) {
        controller->OpenView(view);
        controller->CloseView(view);
    }
    // Longer than both the three-second and the one-second wait, so a delayed effect would have
    // been recorded by now.
    t.Advance(4.0);
    EXPECT_EQ(timeline.Entries(), Entries{});
    for (RecordingView* view : {gameOver, pausePanel, revivePanel})
        EXPECT_TRUE(view->IsShown()) << view->Object().Name();
}

} // namespace
