// The view protocol: Open shows at once, Close hides one second of game time later, Close on a
// hidden view does nothing, a view hidden by other means is not hidden again later, and an Open
// within the second keeps the view shown.
#include "screens/View.h"
#include "platform/engine/ButtonWidget.h"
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

struct ViewTest : ::testing::Test {
    TestEngine t; // 0.02 s frames
    Timeline timeline;
    engine::SceneObject& object = t->CreateObject("Panel");
    RecordingView& view = object.Add<RecordingView>();

    ViewTest() {
        view.timeline = &timeline;
        t.Step();
        timeline.Restart();
    }
};

TEST_F(ViewTest, OpenShowsAtOnceAndOpeningAShownViewChangesNothing) {
    object.SetActive(false);
    timeline.Restart();
    view.Open();
    EXPECT_TRUE(view.IsShown()) << "before any frame";
    view.Open();
    t.Step();
    EXPECT_EQ(timeline.Entries(), Entries{"0 show Panel"});
    EXPECT_EQ(view.timesShown, 2) << "once at creation, once for the first Open";
}

TEST_F(ViewTest, CloseHidesAfterOneSecondOfGameTime) {
    view.Close();
    t.Advance(0.5);
    t->Time().SetTimeScale(0);
    t.Advance(5.0); // frozen: the wait stands still
    t->Time().SetTimeScale(1);
    t.Advance(0.48);
    EXPECT_TRUE(view.IsShown());
    t.Step();
    EXPECT_FALSE(view.IsShown());
    EXPECT_EQ(timeline.Entries(), Entries{"1000 hide Panel"});
}

TEST_F(ViewTest, CloseOnAHiddenViewDoesNothing) {
    object.SetActive(false);
    view.Close();
    t.Advance(0.5);
    view.Open();
    t.Advance(2.0);
    EXPECT_TRUE(view.IsShown()) << "no close was pending";
    EXPECT_FALSE(t.Log().Contains("routine not started"));
}

// Hiding ends the view's CloseMenu, so showing it again within the second keeps it shown.
TEST_F(ViewTest, AViewHiddenByOtherMeansIsNotHiddenAgainByAnEarlierClose) {
    view.Close();
    t.Advance(0.5);
    object.SetActive(false);
    object.SetActive(true);
    t.Advance(2.0);
    EXPECT_TRUE(view.IsShown());
}

// An Open while a close is pending wins, however many Closes came: the view stays shown past
// the close's second, and a later Close still hides it one second after that Close.
TEST_F(ViewTest, AnOpenWithinTheSecondEndsThePendingClose) {
    for (const int closes : {1, 2}) {
        const std::string name = closes == 1 ? "ClosedOnce" : "ClosedTwice";
        SCOPED_TRACE(name);
        RecordingView& panel = t->CreateObject(name).Add<RecordingView>();
        panel.timeline = &timeline;
        t.Step();
        timeline.Restart();
        panel.Close();
        t.Advance(0.3);
        if (closes == 2) panel.Close();
        t.Advance(0.2);
        panel.Open();
        t.Advance(0.48);
        EXPECT_TRUE(panel.IsShown()) << "0.98 s after the first Close";
        t.Step();
        EXPECT_TRUE(panel.IsShown()) << "at the second the first Close would have ended";
        t.Advance(2.0);
        EXPECT_TRUE(panel.IsShown());
        EXPECT_EQ(timeline.Entries(), Entries{});

        timeline.Restart();
        panel.Close();
        t.Advance(0.98);
        EXPECT_TRUE(panel.IsShown());
        t.Step();
        EXPECT_FALSE(panel.IsShown());
        EXPECT_EQ(timeline.Entries(), Entries{"1000 hide " + name});
    }
}

TEST_F(ViewTest, ButtonsReachOpenAndCloseByName) {
    auto& button = t->CreateObject("CloseBtn").Add<engine::ButtonWidget>();
    button.Bind(view, "Close");
    t.Step();
    timeline.Restart();
    ASSERT_TRUE(button.Click());
    t.Advance(1.0);
    EXPECT_EQ(timeline.Entries(), Entries{"1000 hide Panel"});
    view.CallOperation("Open", {});
    EXPECT_TRUE(view.IsShown());
    EXPECT_FALSE(t.Log().Contains("has no operation"));
}

} // namespace
