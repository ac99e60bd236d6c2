// The app's life as the system tells it, through the window's event queue into the real game:
// the background (a phone's, a minimised or hidden window, a window without focus, a script's
// lost focus) pauses a running mission as the pause input does, writes the store before the next
// engine frame, silences the sound, lets no ad come up and draws nothing; back in front the
// frames and the sound go on and the mission stays paused. Low memory is logged; the system's end
// of the app writes the store and stops the loop. Skipped without a display.
#include "app/AppLifecycle.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryNetwork.h"
#include "tests/app/GameWindowFixture.h"
#include "tests/support/LogCapture.h"

#include <functional>

namespace {

using engine::LogLevel;
using testing_support::LogCapture;

class AppLifecycleTest : public GameWindowFixture {
protected:
    // The front end's half of a frame and the lifecycle, with no engine frame to write the store.
    void PollOnly(AppLifecycle& lifecycle) {
        ASSERT_TRUE(frontEnd->Poll(t.Engine()));
        lifecycle.Follow(frontEnd->Input(), t.Engine(), frontEnd->Audio());
    }
};

TEST_F(AppLifecycleTest, TheBackgroundPausesTheMissionWritesTheStoreAndStopsSoundAndAds) {
    const struct {
        const char* name;
        std::function<void(render::SyntheticInput&)> leave, comeBack;
    } ways[] = {
        {"a phone's background", &render::SyntheticInput::EnterBackground,
         &render::SyntheticInput::EnterForeground},
        {"a minimised window", &render::SyntheticInput::Minimise, &render::SyntheticInput::Restore},
        {"a hidden window", &render::SyntheticInput::Hide, &render::SyntheticInput::Show},
        {"a window without focus", &render::SyntheticInput::FocusLost,
         &render::SyntheticInput::FocusGained},
        {"a script's focus", [this](render::SyntheticInput&) { Run("focus lost\n"); },
         [this](render::SyntheticInput&) { Run("focus gained\n"); }},
    };
    ToTheFirstMission();
    if (HasFatalFailure()) return;
    // The pause view asks the secondary network for its interstitial: one is loaded each time.
    auto& secondary = adnet::SecondaryNetwork::Current();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        bool loaded = false;
        for (const adnet::SecondaryFullScreenAd& ad : secondary.FullScreenAds())
            loaded = loaded || ad.IsValid();
        if (!loaded) Run("ad secondary load-ok\nwait 0.1\n");
        Run("expect music.playing true\n");
        t->Store().SetText("probe", way.name);
        ASSERT_TRUE(t->Store().IsDirty());

        way.leave(*input);
        {
            AppLifecycle lifecycle; // the same steps the loop's own takes, seen halfway
            PollOnly(lifecycle);
            EXPECT_FALSE(lifecycle.InFront());
            EXPECT_FALSE(t->Store().IsDirty()) << "written before the engine frame";
            EXPECT_TRUE(frontEnd->Audio().Paused());
            way.comeBack(*input);
            PollOnly(lifecycle);
            EXPECT_TRUE(lifecycle.InFront());
        }
        way.leave(*input);
        const long long drawn = frontEnd->FramesDrawn();
        Run("wait 1\nexpect player.paused true\nexpect views.Pause true\nexpect timeScale 0\n");
        EXPECT_EQ(frontEnd->FramesDrawn(), drawn) << "nothing drawn while away";
        EXPECT_FALSE(window->Lifecycle().InFront());
        EXPECT_TRUE(frontEnd->Audio().Paused());
        EXPECT_FALSE(frontEnd->Overlay().CoversScreen()) << "no ad while away";
        bool shown = false;
        for (const adnet::SecondaryFullScreenAd& ad : secondary.FullScreenAds())
            shown = shown || ad.IsShowing();
        EXPECT_FALSE(shown) << "the secondary network drops a show asked for while away";

        way.comeBack(*input);
        const long long away = frontEnd->FramesDrawn();
        Run("wait 0.5\nexpect player.paused true\nexpect views.Pause true\n"
            "expect music.playing true\n");
        EXPECT_GT(frontEnd->FramesDrawn(), away);
        EXPECT_TRUE(window->Lifecycle().InFront());
        EXPECT_FALSE(frontEnd->Audio().Paused());
        EXPECT_FALSE(frontEnd->Overlay().CoversScreen());
        Run("press ResumeBtn\nwait 1.5\nexpect player.paused false\nexpect views.Pause false\n");
    }
}

TEST_F(AppLifecycleTest, AwayFromAMenuNothingPausesAndComingBackLeavesTheMenuAsItWas) {
    Run("wait 3\nexpect views.Menu true\n");
    input->EnterBackground();
    Run("wait 0.5\nexpect views.Menu true\nexpect timeScale 1\n");
    input->EnterForeground();
    Run("wait 0.5\nexpect views.Menu true\npress PlayBtn\nwait 1.5\n"
        "expect views.LevelSelection true\n");
}

TEST_F(AppLifecycleTest, LowMemoryIsLoggedAndTheSystemsEndWritesTheStoreAndStopsTheLoop) {
    Run("wait 1\n");
    LogCapture log;
    input->LowMemory();
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Warning, "low on memory"), 1u);
    EXPECT_TRUE(window->Lifecycle().InFront()) << "low memory alone sends nothing away";

    t->Store().SetText("probe", "last words");
    input->Terminate();
    EXPECT_FALSE(window->Frame(HeadlessLoop::kFrameSeconds));
    EXPECT_TRUE(window->Closed());
    EXPECT_FALSE(t->Store().IsDirty());
    EXPECT_TRUE(loop->QuitRequested());
}

} // namespace
