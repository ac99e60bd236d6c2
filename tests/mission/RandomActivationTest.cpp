// The random billboards on GUI passes (layout, then draw: two a frame). Frames are a quarter
// second, a binary fraction, so the counted wait adds up exactly: 0.25 s a pass, 0.5 s a frame.
#include "mission/RandomActivation.h"
#include "mission/RandomActivationRectangle.h"
#include "platform/engine/Engine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
using testing_support::TestEngine;

constexpr double kFrame = 0.25;

// Counts the showings and hidings of the object it sits on.
class Visibility : public engine::ComponentOf<Visibility> {
public:
    int shown = 0;
    int hidden = 0;
    void OnEnabled() override { ++shown; }
    void OnDisabled() override { ++hidden; }
};

std::vector<SceneObject*> Children(SceneObject& parent, int count) {
    std::vector<SceneObject*> children;
    for (int i = 0; i < count; ++i) {
        SceneObject& child = parent.AddChild("Poster" + std::to_string(i));
        child.SetActive(false);
        children.push_back(&child);
    }
    return children;
}

int ShownCount(const std::vector<SceneObject*>& children) {
    int shown = 0;
    for (const SceneObject* child : children)
        shown += child->ActiveSelf() ? 1 : 0;
    return shown;
}

// The first pass shows one child; the wait then runs out when the counter passes 15 strictly:
// at the draw pass of frame 31, 7.5 s of wall time after the first showing.
TEST(RandomActivationTest, ShowsAChildAtTheFirstPassAndSwitchesOnceTheCounterPassesTheWait) {
    TestEngine t(1, kFrame);
    SceneObject& board = t->CreateObject("Billboard");
    const std::vector<SceneObject*> posters = Children(board, 3);
    auto& random = board.Add<RandomActivation>();

    t.Step(); // layout pass shows a child, draw pass counts
    EXPECT_TRUE(random.isShowFirstTime);
    ASSERT_EQ(ShownCount(posters), 1);
    EXPECT_TRUE(posters[static_cast<std::size_t>(random.lastObject)]->ActiveSelf());
    EXPECT_EQ(random.counter, 0.25f);

    t.Step(29); // frame 30
    EXPECT_EQ(random.counter, 14.75f);
    t->Time().SetTimeScale(0); // real time is counted: a pause does not stop the billboard
    t.Step();                  // frame 31: layout reaches exactly 15 (no switch), draw passes it
    EXPECT_EQ(random.counter, 0.0f);
    EXPECT_EQ(ShownCount(posters), 1);
    EXPECT_TRUE(posters[static_cast<std::size_t>(random.lastObject)]->ActiveSelf());
}

// Over many switches every child comes up, and exactly one is ever shown at a time.
TEST(RandomActivationTest, EveryChildIsDrawnInTurnAndOnlyTheOneDrawnIsShown) {
    TestEngine t(7, kFrame);
    SceneObject& board = t->CreateObject("Billboard");
    const std::vector<SceneObject*> posters = Children(board, 3);
    auto& random = board.Add<RandomActivation>();
    random.waitTime = 0.1f; // a switch on every pass after the first
    std::set<int> drawn;
    for (int frame = 0; frame < 40; ++frame) {
        t.Step();
        drawn.insert(random.lastObject);
        ASSERT_EQ(ShownCount(posters), 1);
    }
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2}));
}

// With one child, every switch hides it and shows it again.
TEST(RandomActivationTest, ASingleChildIsHiddenAndShownAgainAtEachSwitch) {
    TestEngine t(1, kFrame);
    SceneObject& board = t->CreateObject("Billboard");
    SceneObject& poster = board.AddChild("Poster");
    auto& seen = poster.Add<Visibility>();
    board.Add<RandomActivation>();
    ASSERT_EQ(seen.shown, 1);

    t.Step(); // the first showing
    EXPECT_EQ(seen.hidden, 1);
    EXPECT_EQ(seen.shown, 2);
    t.Step(30); // frame 31: the first switch
    EXPECT_EQ(seen.hidden, 2);
    EXPECT_EQ(seen.shown, 3);
    t.Step(31); // 61 passes later: the layout pass of frame 62
    EXPECT_EQ(seen.hidden, 3);
    EXPECT_EQ(seen.shown, 4);
    EXPECT_TRUE(poster.ActiveSelf());
}

// The two variants differ only when the wait runs out without children: the plain one keeps
// counting, so a child added later comes in on the next pass; the rectangle starts over.
TEST(RandomActivationTest, WithoutChildrenThePlainBillboardKeepsCountingAndTheRectangleStartsOver) {
    struct Case {
        const char* name;
        bool rectangle;
        float counterAfter10s; // 80 passes of 0.25 s
        bool newChildShownAtOnce;
    };
    const Case cases[] = {
        {"RandomActivation", false, 20.0f, true},
        {"RandomActivationRectangle", true, 4.75f, false}, // reset at pass 61 (15.25)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestEngine t(1, kFrame);
        SceneObject& board = t->CreateObject("Billboard");
        SceneObject& first = board.AddChild("First");
        RandomActivation& random =
            c.rectangle ? board.Add<RandomActivationRectangle>() : board.Add<RandomActivation>();
        t.Step();
        ASSERT_TRUE(random.isShowFirstTime);
        t->Destroy(first);
        t.Step(); // gone at the end of this frame
        ASSERT_EQ(board.ChildCount(), 0u);
        random.counter = 0;
        t.Advance(10);
        EXPECT_EQ(random.counter, c.counterAfter10s);

        SceneObject& later = board.AddChild("Later");
        later.SetActive(false);
        t.Step();
        EXPECT_EQ(later.ActiveSelf(), c.newChildShownAtOnce);
    }
}

} // namespace
