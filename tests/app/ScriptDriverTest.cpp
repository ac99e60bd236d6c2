// The script driver on the game's own scenes: a failed expect or press ends the run with the
// line, what was expected and what was found; commands act through the game's widgets.
#include "app/ScriptDriver.h"
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "content/Scenes.h"
#include "platform/ads/NetworkHost.h"
#include "platform/ads/NetworkPolicy.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs whole scripts against a test engine with the game's scenes and checks the returned code and
// the report written to out. The constructor hooks a log tail into the engine, registers the
// scenes and then loads the first one, so every test starts from that scene. Run parses a script,
// drives it through a new headless loop and returns 0 if it reached its end, 1 if it failed. The
// engine and out live as long as the fixture, so a second Run in one test goes on from the state
// the first one left.
struct ScriptDriverTest : ::testing::Test {
    testing_support::TestEngine t;
    LogTail* tail = nullptr;
    std::ostringstream out;

    ScriptDriverTest() {
        // The tail is handed over to the engine's logs as a unique_ptr, and the fixture keeps a
        // plain pointer to it, which must not be deleted. The cast is sound because the sink added
        // here is a LogTail.
        tail = &static_cast<LogTail&>(t->Logs().AddSink(std::make_unique<LogTail>()));
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
    }

    int Run(std::string_view text) {
        const ScriptDriver::Parsed parsed = ScriptDriver::Parse(text);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value. After a parse
        // error the run goes on with an empty command list.
        EXPECT_TRUE(parsed.error.empty()) << parsed.error;
        HeadlessLoop loop(t.Engine(), std::nullopt);
        return ScriptDriver(t.Engine(), loop, *tail, out).Run(parsed.commands);
    }
};

TEST_F(ScriptDriverTest, AHeldScriptRunsToItsEnd) {
    // "absent" is not compared as a value: it holds when the path has no entry, here because the
    // menu's button is gone once the level selection is up.
    EXPECT_EQ(Run("wait 3\nexpect scene MainMenu\nexpect views.Menu true\npress PlayBtn\n"
                  "wait 1.5\nexpect views.LevelSelection true\nexpect buttons.PlayBtn absent\n"),
              0)
        << out.str();
    EXPECT_EQ(out.str(), "");
}

TEST_F(ScriptDriverTest, FailuresNameTheLineTheExpectationAndWhatWasFound) {
    const struct {
        const char* script;
        const char* report;
    } cases[] = {
        {"wait 3\n# the menu\nexpect scene GamePlay\nwait 1\n",
         "script: line 3: expected scene = GamePlay, found MainMenu\n"},
        {"wait 3\nexpect store.kCoins 75\n",
         "script: line 2: expected store.kCoins = 75, found no such entry\n"},
        {"wait 3\nexpect views.Menu absent\n",
         "script: line 2: expected no views.Menu, found true\n"},
        {"wait 3\npress NextBtn\n", "script: line 2: no shown button for NextBtn\n"},
        {"wait 3\nswitch music off\n", "script: line 2: switch music off: no shown button"},
        {"wait 3\nkill all\n", "script: line 2: kill: no enemy alive\n"},
        {"wait 3\ndamage 10\n", "script: line 2: no active player in scene MainMenu\n"},
        {"wait 3\nshield on\n", "script: line 2: no active player in scene MainMenu\n"},
        {"two-mode 1 1 0\nwait 1\nshield on\ndamage 10\n",
         "script: line 4: damage: the player is shielded (shield off first)\n"},
        {"wait 3\nad video finish finished\n",
         "script: line 2: ad video finish: no ad of that network is showing\n"},
    };
    for (const auto& c : cases) {
        out.str("");
        t->LoadScene(content::kFirstScene);
        EXPECT_EQ(Run(c.script), 1) << c.script;
        EXPECT_EQ(out.str().rfind(c.report, 0), 0u) << c.script << "\n" << out.str();
    }
}

// Standing still under the fire of mission 1's enemies, the player would fall within 50 s.
TEST_F(ScriptDriverTest, AShieldedPlayerTakesNoHitsUntilTheShieldIsOff) {
    EXPECT_EQ(Run("two-mode 1 1 0\nwait 1\nshield on\nwait 50\nexpect player.hitPoints 100\n"
                  "shield off\nwait 20\nexpect player.hitPoints 100\n"),
              1);
    EXPECT_EQ(out.str().rfind("script: line 8: expected player.hitPoints = 100, found ", 0), 0u)
        << out.str();
}

TEST_F(ScriptDriverTest, PressRefusesAShownButtonThatIsNotInteractable) {
    // Mission 2 is locked on a fresh store.
    EXPECT_EQ(Run("wait 3\npress PlayBtn\nwait 1.5\nlevel 2\n"), 1);
    // The button is found here, so the report differs from the "no shown button" of the table
    // above: being shown and being interactable are two separate conditions.
    EXPECT_EQ(out.str(), "script: line 4: level 2: the button '2' is shown, not interactable\n");
}

TEST_F(ScriptDriverTest, TheLogTailKeepsTheLastFiftyLines) {
    for (int i = 0; i < 60; ++i)
        t->Logs().Info("line " + std::to_string(i));
    const auto lines = tail->Lines();
    // Stops on a wrong size, as front() and back() are undefined on an empty list.
    ASSERT_EQ(lines.size(), LogTail::kKept);
    EXPECT_EQ(lines.front(), "info: line 10");
    EXPECT_EQ(lines.back(), "info: line 59");
}

TEST_F(ScriptDriverTest, TheStateShowsEnemiesWeaponAndAdsAndHitsGoThroughTheKit) {
    const char* script = "wait 4\n" // the menu's banner, a second after it was asked for
                         "expect ads.banners.0.place top-centre\n"
                         "expect ads.banners.0.height 50\n"
                         "press PlayBtn\nwait 1.5\nlevel 1\npress LoadNextLevel\nwait 1.5\n"
                         "tap 1232 672\npress SelectBtn\nwait 3\n"
                         "expect scene GamePlay\n"
                         "expect enemies.0.alive true\n"
                         "expect enemies.0.hitPoints 100\n"
                         "expect weapon.slot 1\n"
                         "expect weapon.reloading false\n"
                         "hit 1 30\n"
                         "expect enemies.0.hitPoints 70\n"
                         "expect enemies.0.healthBar 0.73\n" // the first weapon's step of the bar
                         // A strike from behind is the kit's sneak attack: three times as hard.
                         "hit 1 10 melee behind\n"
                         "expect enemies.0.hitPoints 40\n"
                         "expect enemiesAlive 6\n"
                         "expect enemies.5.alive true\n"
                         "expect enemies.6 absent\n"
                         // The killed enemy falls: his body is no enemy, the next one is first.
                         "hit 1 40\n"
                         "expect enemiesAlive 5\n"
                         "expect enemies.0.hitPoints 100\n"
                         "expect enemies.5 absent\n"
                         "focus lost\nwait 0.1\n"
                         "expect player.paused true\n"
                         "focus gained\nwait 0.1\n"
                         "expect player.paused true\n";
    EXPECT_EQ(Run(script), 0) << out.str();
}

// Without a window too, a lost focus sends the app away: the pause view's interstitial, asked
// for while away, is dropped by its network rather than shown over the paused game.
TEST_F(ScriptDriverTest, AScriptsFocusSendsTheAppAwayAndBackAsTheWindowsDoes) {
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    EXPECT_EQ(Run("wait 3\npress PlayBtn\nwait 1.5\nlevel 1\npress LoadNextLevel\nwait 1.5\n"
                  "press SelectBtn\nwait 3\nexpect scene GamePlay\n"
                  "ad secondary load-ok\nwait 0.1\n"
                  "expect ads.secondary.interstitial.0.state loaded\n"
                  "focus lost\nwait 1\n"
                  "expect player.paused true\nexpect views.Pause true\n"
                  "expect ads.secondary.interstitial.0.showing false\n"
                  "focus gained\nwait 1\n"
                  "expect player.paused true\nexpect ads.secondary.interstitial.0.showing false\n"
                  "press ResumeBtn\nwait 1.5\nexpect player.paused false\n"),
              0)
        << out.str();
}

// A rewarded video shown for the revive, closed by its button after `watched` seconds; the
// script then expects the player active or not.
std::string WatchedAndClosed(const char* watched, const char* active) {
    return std::string("wait 3\npress PlayBtn\nwait 1.5\nlevel 1\npress LoadNextLevel\nwait 1.5\n"
                       "press SelectBtn\nwait 3\nad video load-ok\ndamage 500\nwait 1\n"
                       "expect views.Revive true\npress ReviveYes\nwait ") +
           watched + "\ntap 1232 672\nwait 1\nexpect player.active " + active + "\n";
}

// Watched to its countdown's end and closed by its button, the video earns the revive headless as
// in the window: the screen a tap reaches sees the show from its first frame, not from the tap.
TEST_F(ScriptDriverTest, ARewardedVideoClosedByItsButtonOnceWatchedEarnsTheRevive) {
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    EXPECT_EQ(Run(WatchedAndClosed("5.5", "true")), 0) << out.str();
}

TEST_F(ScriptDriverTest, ARewardedVideoClosedByItsButtonEarlyEarnsNothing) {
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    EXPECT_EQ(Run(WatchedAndClosed("1", "false")), 0) << out.str();
}

TEST_F(ScriptDriverTest, AFailedLoadSticksUntilLoadOk) {
    // The first interstitial asks at 4 s and asks again 3 s after each failure.
    EXPECT_EQ(Run("ad primary load-fail\nwait 12\n"
                  "expect ads.primary.interstitial.0.state failed\n"
                  "ad primary load-ok\nwait 8\n"
                  "expect ads.primary.interstitial.0.state loaded\n"),
              0)
        << out.str();
}

TEST_F(ScriptDriverTest, BannerReportsReachOnlyLoadingBanners) {
    // Under the manual policy a request waits for a reported outcome, so the banner is still
    // absent after 3 seconds and appears only after banner-ok.
    adnet::NetworkHost::Current().SetPolicy(adnet::NetworkPolicy::Manual());
    EXPECT_EQ(Run("wait 3\nexpect ads.banners.0 absent\nad primary banner-ok\nwait 0.1\n"
                  "expect ads.banners.0.place top-centre\n"),
              0)
        << out.str();
    out.str("");
    // The banner has loaded by now and none is waiting, so the report has no target and the script
    // fails instead of passing over it. The line is 1 again because this is a new script, though
    // the engine carries on.
    EXPECT_EQ(Run("ad primary banner-fail\n"), 1);
    EXPECT_EQ(out.str(), "script: line 1: ad primary banner-fail: no banner of that network is "
                         "loading\n");
}

} // namespace
