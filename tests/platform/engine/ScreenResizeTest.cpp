// The screen's size as the front end reports it: the orientation follows width against height,
// only a new size reaches the components, and only the shown, enabled ones hear it.
#include "platform/engine/Engine.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ScreenOrientation;

// Counts the resize calls it gets and can hide or destroy other objects from inside one. That
// shows whether each listener is checked again when its turn comes, and not just once before the
// round.
class ResizeListener : public engine::ComponentOf<ResizeListener> {
public:
    int heard = 0;
    std::vector<int> widths; // the size the app services held when it heard
    engine::Ref<engine::SceneObject> hideOnResize;
    engine::Ref<engine::SceneObject> destroyOnResize;

    void OnScreenResized() override {
        ++heard;
        widths.push_back(Host().App().ScreenWidth());
        if (engine::SceneObject* o = hideOnResize.Get()) o->SetActive(false);
        // Get gives null for a ref that was never set or whose object is gone, so a second resize
        // does not destroy the same object again.
        if (engine::SceneObject* o = destroyOnResize.Get()) Host().Destroy(*o);
    }
};

TEST(ScreenResizeTest, ANewSizeTurnsTheOrientationAndReachesTheComponentsOnce) {
    testing_support::TestEngine t;
    auto& listener = t->CreateObject("Banner").Add<ResizeListener>();
    t.Step();
    EXPECT_EQ(t->App().Orientation(), ScreenOrientation::Unknown) << "nothing reported yet";

    // The rows run in order on one engine, so heard is a running total and each row starts from
    // the size the one before it left. Portrait needs a height greater than the width: 720 x 721
    // is portrait, while the square 721 x 721 counts as landscape.
    const struct {
        int width, height;
        ScreenOrientation orientation;
        int heard;
    } cases[] = {
        {1280, 720, ScreenOrientation::LandscapeLeft, 1},
        {1280, 720, ScreenOrientation::LandscapeLeft, 1}, // the same size: nothing
        {720, 1280, ScreenOrientation::Portrait, 2},
        {720, 721, ScreenOrientation::Portrait, 3}, // a new size in the same orientation
        {721, 721, ScreenOrientation::LandscapeLeft, 4},
        {0, 720, ScreenOrientation::LandscapeLeft, 4}, // not a size: logged, dropped
        {640, -1, ScreenOrientation::LandscapeLeft, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        t->ResizeScreen(c.width, c.height);
        EXPECT_EQ(t->App().Orientation(), c.orientation);
        EXPECT_EQ(listener.heard, c.heard);
    }
    EXPECT_EQ(t->App().ScreenWidth(), 721);
    EXPECT_EQ(t->App().ScreenHeight(), 721);
    // Seven reports leave four widths, because the repeated size and the two refused ones reach no
    // listener. 720 appears twice since only the height changed, from 1280 to 721.
    EXPECT_EQ(listener.widths, (std::vector<int>{1280, 720, 720, 721}))
        << "the new size is held first";
    EXPECT_TRUE(t.Log().Contains("screen size 0 x 720 ignored"));
    EXPECT_TRUE(t.Log().Contains("screen size 640 x -1 ignored"));
}

TEST(ScreenResizeTest, HiddenDisabledAndGoneComponentsDoNotHearIt) {
    testing_support::TestEngine t;
    // Created before the two objects it hides and destroys, because the test needs its turn to
    // come ahead of theirs.
    auto& first = t->CreateObject("First").Add<ResizeListener>();
    // Hidden has an enabled component on a hidden object, and Disabled the reverse, so each
    // condition is tested by itself.
    engine::SceneObject& hiddenObject = t->CreateObject("Hidden");
    auto& hidden = hiddenObject.Add<ResizeListener>();
    hiddenObject.SetActive(false);
    auto& disabled = t->CreateObject("Disabled").Add<ResizeListener>();
    disabled.SetEnabled(false);
    engine::SceneObject& hiddenByFirst = t->CreateObject("HiddenByFirst");
    auto& hiddenLater = hiddenByFirst.Add<ResizeListener>();
    engine::SceneObject& destroyedByFirst = t->CreateObject("DestroyedByFirst");
    auto& destroyedLater = destroyedByFirst.Add<ResizeListener>();
    first.hideOnResize = hiddenByFirst;
    first.destroyOnResize = destroyedByFirst;
    t.Step();

    t->ResizeScreen(800, 600);
    EXPECT_EQ(first.heard, 1);
    EXPECT_EQ(hidden.heard, 0);
    EXPECT_EQ(disabled.heard, 0);
    EXPECT_EQ(hiddenLater.heard, 0) << "hidden by a listener before its turn";
    // The reference can still be read here because Destroy leaves the memory in place until the
    // end of the frame. After the Step below it would dangle.
    EXPECT_EQ(destroyedLater.heard, 0) << "destroyed by a listener before its turn";
    t.Step();

    hiddenObject.SetActive(true);
    disabled.SetEnabled(true);
    // The sides are swapped to make this a new size; repeating 800 x 600 would reach nobody.
    t->ResizeScreen(600, 800);
    EXPECT_EQ(hidden.heard, 1) << "shown again, it hears the next change";
    EXPECT_EQ(disabled.heard, 1);
}

} // namespace
