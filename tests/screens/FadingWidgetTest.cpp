// The fading components: subscribed exactly while shown, one notification starting every
// visible widget's clip, each following only its own scene's controller, and the fades of a
// real screen change.
#include "platform/engine/AnimationPlayer.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/TextLabel.h"
#include "screens/FadingImage.h"
#include "screens/FadingImgGP.h"
#include "screens/FadingText.h"
#include "screens/FadingTxtGP.h"
#include "screens/GameViewController.h"
#include "screens/UIViewController.h"
#include "tests/support/RecordingView.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::AnimationClip;
using engine::AnimationPlayer;
using testing_support::RecordingView;
using testing_support::TestEngine;
using Played = std::vector<std::string>;

// A widget of kind W carrying fading component F and the four fade clips.
template <class F, class W>
F& FadingWidgetOn(engine::SceneObject& o) {
    // The widget starts opaque, so an alpha of 0 later can only come from a clip that ran.
    o.Add<W>().color = {0.3f, 0.6f, 0.9f, 1.0f};
    auto& player = o.Add<AnimationPlayer>();
    // Each widget gets clips under both the image name and the text name, so the name recorded by
    // the player shows which one the component asked for, and a component asking for the wrong
    // kind would still be found out.
    for (const char* name : {"fadeInAnim", "fadeInText"})
        player.clips.push_back(AnimationClip::Fade(name, 0.0f, 1.0f, 0.5f));
    for (const char* name : {"fadeOutAnim", "fadeOutText"})
        player.clips.push_back(AnimationClip::Fade(name, 1.0f, 0.0f, 0.5f));
    return o.Add<F>();
}

// The widget and component types are template arguments rather than parameters, so every
// instantiation has the same signature and fits the build pointer in the case table further down.
template <class F, class W>
engine::SceneObject& WidgetObject(engine::SceneBuild& b) {
    engine::SceneObject& o = b.Object("Widget");
    FadingWidgetOn<F, W>(o);
    return o;
}

// Gives the clip names in the order they were started, a restart counting as another entry. The
// object must carry an AnimationPlayer, because the pointer is dereferenced unchecked; a bare
// object cannot be passed here. The list belongs to the player, so the reference must not outlive
// the object.
const Played& PlayedOn(const engine::SceneObject& o) {
    return o.Get<AnimationPlayer>()->Played();
}

// Builds the scene and lets it appear.
void Show(TestEngine& t, engine::SceneBuilder build) {
    // The builders passed in fill local pointers of the test by reference. Those pointers are
    // usable only after this function has loaded the scene and run the frame in which it appears.
    t->RegisterScene("Screen", std::move(build));
    t->LoadScene("Screen");
    t.Step();
}

// Mixes two images, a label, a hidden panel and an object without a player under one view, then
// raises a single fadeOut. The lists are read straight after the raise, with no frame between, so
// the clips have to start inside the notification itself.
TEST(FadingWidgetTest, OneNotificationStartsTheClipOfEveryVisibleWidget) {
    TestEngine t;
    engine::SceneObject *first = nullptr, *second = nullptr, *label = nullptr, *panel = nullptr;
    Show(t, [&](engine::SceneBuild& b) {
        engine::SceneObject& view = b.Object("LevelSelection");
        first = &view.AddChild("Frame");
        FadingWidgetOn<FadingImage, engine::ImageWidget>(*first);
        second = &view.AddChild("Badge");
        FadingWidgetOn<FadingImage, engine::ImageWidget>(*second);
        label = &view.AddChild("Title");
        FadingWidgetOn<FadingText, engine::TextLabel>(*label);
        panel = &view.AddChild("LockedPanel"); // the view hid it itself
        FadingWidgetOn<FadingImage, engine::ImageWidget>(*panel);
        // Hidden while the scene is still being built, so the panel must miss the notification
        // although it has the same component and clips as its neighbours.
        panel->SetActive(false);
        view.AddChild("Bare").Add<FadingImage>(); // no animation player: fades nothing
    });

    GameViewController::fadeOut.Raise();
    EXPECT_EQ(PlayedOn(*first), Played{"fadeOutAnim"});
    EXPECT_EQ(PlayedOn(*second), Played{"fadeOutAnim"});
    EXPECT_EQ(PlayedOn(*label), Played{"fadeOutText"});
    EXPECT_EQ(PlayedOn(*panel), Played{});
    EXPECT_FLOAT_EQ(first->Get<engine::ImageWidget>()->color.a, 1.0f) << "the clip's first key";
    // The fade-out clip runs from alpha 1 to 0 in 0.5 s, so advancing by exactly its length lands
    // on the last key.
    t.Advance(0.5);
    EXPECT_FLOAT_EQ(first->Get<engine::ImageWidget>()->color.a, 0.0f);
    EXPECT_TRUE(t.Log().Contains("FadingImage on 'Bare' has no animation player"));
}

TEST(FadingWidgetTest, AWidgetIsSubscribedExactlyWhileItsObjectIsShown) {
    TestEngine t;
    // The notifications are static and outlive any single engine, so the test compares with the
    // counts found at the start instead of assuming zero.
    const std::size_t inBefore = GameViewController::fadeIn.Count();
    const std::size_t outBefore = GameViewController::fadeOut.Count();
    engine::SceneObject* widget = nullptr;
    Show(t, [&](engine::SceneBuild& b) {
        widget = &b.Object("Logo");
        FadingWidgetOn<FadingImage, engine::ImageWidget>(*widget);
    });
    EXPECT_EQ(GameViewController::fadeIn.Count(), inBefore + 1);
    EXPECT_EQ(GameViewController::fadeOut.Count(), outBefore + 1);

    // No frame runs between hiding the object and reading the counts: the component has to
    // unsubscribe during SetActive, not on a later update.
    widget->SetActive(false);
    EXPECT_EQ(GameViewController::fadeIn.Count(), inBefore);
    EXPECT_EQ(GameViewController::fadeOut.Count(), outBefore);
    GameViewController::fadeIn.Raise();
    EXPECT_EQ(PlayedOn(*widget), Played{});

    // Ends in the shown state after an extra round trip. A subscription left behind by one of the
    // hides would make the count two too high or play the clip twice per raise.
    widget->SetActive(true);
    widget->SetActive(false);
    widget->SetActive(true);
    EXPECT_EQ(GameViewController::fadeIn.Count(), inBefore + 1) << "shown twice, subscribed once";
    GameViewController::fadeIn.Raise();
    GameViewController::fadeIn.Raise(); // restarts the clip
    EXPECT_EQ(PlayedOn(*widget), (Played{"fadeInAnim", "fadeInAnim"}));

    // One frame is run before the counts are read, so the test asks for the unsubscription by the
    // end of that frame, not at the call.
    t->Destroy(*widget);
    t.Step();
    EXPECT_EQ(GameViewController::fadeIn.Count(), inBefore);
    EXPECT_EQ(GameViewController::fadeOut.Count(), outBefore);
}

// Each scene's widgets follow only their own controller's pair of notifications.
TEST(FadingWidgetTest, EachComponentFollowsOnlyItsOwnScenesController) {
    struct Case {
        const char* name;
        engine::SceneObject& (*build)(engine::SceneBuild&);
        engine::Notification* ownIn;
        engine::Notification* ownOut;
        engine::Notification* otherIn;
        engine::Notification* otherOut;
        Played clips; // on its own fadeIn, then fadeOut
    };
    // The menu pair belongs to GameViewController and the play pair to UIViewController. In the
    // table the first two components have the menu pair as their own, and the two GP components
    // have the same pairs swapped.
    auto* menuIn = &GameViewController::fadeIn;
    auto* menuOut = &GameViewController::fadeOut;
    auto* playIn = &UIViewController::fadeIn;
    auto* playOut = &UIViewController::fadeOut;
    const Case cases[] = {
        {"FadingImage",
         &WidgetObject<FadingImage, engine::ImageWidget>,
         menuIn,
         menuOut,
         playIn,
         playOut,
         {"fadeInAnim", "fadeOutAnim"}},
        {"FadingText",
         &WidgetObject<FadingText, engine::TextLabel>,
         menuIn,
         menuOut,
         playIn,
         playOut,
         {"fadeInText", "fadeOutText"}},
        {"FadingImgGP",
         &WidgetObject<FadingImgGP, engine::ImageWidget>,
         playIn,
         playOut,
         menuIn,
         menuOut,
         {"fadeInAnim", "fadeOutAnim"}},
        {"FadingTxtGP",
         &WidgetObject<FadingTxtGP, engine::TextLabel>,
         playIn,
         playOut,
         menuIn,
         menuOut,
         {"fadeInText", "fadeOutText"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case removes the previous widget, so its subscription cannot take
        // part in this case.
        TestEngine t;
        engine::SceneObject* widget = nullptr;
        Show(t, [&](engine::SceneBuild& b) { widget = &c.build(b); });
        // The foreign pair is raised first, while the list is still empty; raised after the own
        // pair, a wrong reaction would be harder to tell from a right one.
        c.otherIn->Raise();
        c.otherOut->Raise();
        EXPECT_EQ(PlayedOn(*widget), Played{});
        // No time passes between the two raises. The list records starts, not finished clips, so
        // both names are expected even though the fade-in had no frame to run.
        c.ownIn->Raise();
        c.ownOut->Raise();
        EXPECT_EQ(PlayedOn(*widget), c.clips);
    }
}

// The old view's widgets fade out at the request; one second later they are hidden before
// fadeIn is raised, so only the new view's widgets fade in.
TEST(FadingWidgetTest, AMenuScreenChangeFadesTheOldViewOutAndTheNewViewIn) {
    TestEngine t;
    GameViewController* controller = nullptr;
    engine::SceneObject *oldWidget = nullptr, *newWidget = nullptr;
    Show(t, [&](engine::SceneBuild& b) {
        controller = &b.Object("GameViewController").Add<GameViewController>();
        engine::SceneObject& menu = b.Object("Menu");
        controller->mainMenu = &menu.Add<RecordingView>();
        oldWidget = &menu.AddChild("PlayButtonImage");
        FadingWidgetOn<FadingImage, engine::ImageWidget>(*oldWidget);
        engine::SceneObject& levels = b.Object("LevelSelection");
        // The new view is hidden before its label is added, so the label is not subscribed when
        // fadeOut is raised and becomes so only when the view is shown.
        levels.SetActive(false);
        controller->levelSelection = &levels.Add<RecordingView>();
        newWidget = &levels.AddChild("Title");
        FadingWidgetOn<FadingText, engine::TextLabel>(*newWidget);
    });
    t.Step(); // started: the main menu is shown, so nothing opens by itself

    // Closing raises fadeOut within the call, while opening waits a second, which is why the old
    // widget's clip is checked before any time passes.
    controller->CloseView(Views::MainMenu);
    controller->OpenView(Views::LevelSelection);
    EXPECT_EQ(PlayedOn(*oldWidget), Played{"fadeOutAnim"});
    // With frames of 0.02 s this stops one frame short of the full second: 0.98 + 0.02 = 1.0, and
    // the following step performs the swap.
    t.Advance(0.98);
    EXPECT_EQ(PlayedOn(*newWidget), Played{});
    t.Step();
    EXPECT_EQ(PlayedOn(*newWidget), Played{"fadeInText"});
    // The old widget would have added fadeInAnim had it still been subscribed, so the unchanged
    // list proves that the old view is hidden before fadeIn is raised.
    EXPECT_EQ(PlayedOn(*oldWidget), Played{"fadeOutAnim"});
    // Only the parent view is switched off by the screen change, so the test asks for the state
    // through the hierarchy, not for the widget's own flag.
    EXPECT_FALSE(oldWidget->ActiveInHierarchy());
}

// The gameplay counterpart of the screen change, with UIViewController and a GP component on a
// result view that starts hidden.
TEST(FadingWidgetTest, TheResultViewFadesInWhenShownAndOutWhenClosed) {
    TestEngine t;
    UIViewController* controller = nullptr;
    engine::SceneObject* widget = nullptr;
    Show(t, [&](engine::SceneBuild& b) {
        controller = &b.Object("UIViewController").Add<UIViewController>();
        engine::SceneObject& result = b.Object("GameOver");
        result.SetActive(false);
        controller->gameOver = &result.Add<RecordingView>();
        widget = &result.AddChild("Banner");
        FadingWidgetOn<FadingImgGP, engine::ImageWidget>(*widget);
    });
    controller->OpenView(Views::GameOver);
    // Three seconds leave room for the opening to finish. The test therefore checks that exactly
    // one fade-in started, not the moment at which it did.
    t.Advance(3.0);
    EXPECT_EQ(PlayedOn(*widget), Played{"fadeInAnim"});
    // Closing is checked without advancing, so the fade-out has to start within the call, while
    // the widget is still shown and subscribed.
    controller->CloseView(Views::GameOver);
    EXPECT_EQ(PlayedOn(*widget), (Played{"fadeInAnim", "fadeOutAnim"}));
}

} // namespace
