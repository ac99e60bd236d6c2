// The settings panel: showing it copies the stored settings into the switches and the sound
// controller, each switch changes both flag pairs and swaps its widgets, the click sounds before
// the change, and texts other than ON and OFF change nothing.
#include "screens/SettingsUI.h"
#include "state/Constants.h"
#include "state/DatabaseManager.h"
#include "tests/screens/MenuWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace screens_testing;

struct SettingsWorld : MenuWorld {
    void OpenPanel() {
        LoadMenu();
        // Each switch shows the wrong widget, so only showing the panel can put them right.
        for (auto* widget : {settings->soundOnBtn.Get(), settings->soundOffBtn.Get(),
                             settings->musicOnBtn.Get(), settings->musicOffBtn.Get()})
            widget->SetActive(!widget->ActiveSelf());
        Press("SettingButton");
        ASSERT_TRUE(Shown("Menu/SettingPanel"));
    }
    SettingController& Stored() { return GameController::Instance()->GetSettingController(); }
    // Which widget of each switch is shown, as "<sound> <music>", each "on" or "off".
    std::string Widgets() {
        auto one = [this](const char* on, const char* off) -> std::string {
            const bool onShown = Shown(std::string("Menu/SettingPanel/") + on);
            const bool offShown = Shown(std::string("Menu/SettingPanel/") + off);
            if (onShown == offShown) return onShown ? "both" : "neither";
            return onShown ? "on" : "off";
        };
        return one("SoundOn", "SoundOff") + " " + one("MusicOn", "MusicOff");
    }
};

struct SettingsUITest : ::testing::Test, SettingsWorld {};

TEST(SettingsUIShown, CopiesTheStoredSettingsIntoTheSwitchesAndTheSoundController) {
    struct Case {
        const char* name;
        std::optional<bool> sfx, music; // none: never stored
        bool sfxOn, musicOn;
        const char* widgets;
    };
    const Case cases[] = {
        {"first run", std::nullopt, std::nullopt, true, true, "on on"},
        {"effects off", false, std::nullopt, false, true, "off on"},
        {"music off", true, false, true, false, "on off"},
        {"both off", false, false, false, false, "off off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsWorld w;
        if (c.sfx) w.Stored().SetIsSfxEnabled(*c.sfx);
        if (c.music) w.Stored().SetIsMusicEnabled(*c.music);
        // The sound controller starts out the other way, so only the panel can put it right.
        if (c.sfxOn) {
            w.Sound().DisableSFX();
        } else {
            w.Sound().EnableSFX();
        }
        if (c.musicOn) {
            w.Sound().DisableMusic();
        } else {
            w.Sound().EnableMusic();
        }
        ASSERT_EQ(w.Music().IsPlaying(), !c.musicOn);

        w.OpenPanel();
        EXPECT_EQ(w.Widgets(), c.widgets);
        EXPECT_EQ(SoundController::IsSFXEnabled(), c.sfxOn);
        EXPECT_EQ(SoundController::IsMusicEnabled(), c.musicOn);
        EXPECT_EQ(w.Music().IsPlaying(), c.musicOn);
    }
}

TEST_F(SettingsUITest, EachSwitchChangesBothFlagPairsAndSwapsItsWidgets) {
    OpenPanel();
    Press("SOundOnOffBtn"); // the shown widget: off
    EXPECT_EQ(Widgets(), "off on");
    EXPECT_FALSE(Stored().IsSfxEnabled());
    EXPECT_FALSE(SoundController::IsSFXEnabled());

    Press("MusicOnOffBtn");
    EXPECT_EQ(Widgets(), "off off");
    EXPECT_FALSE(Stored().IsMusicEnabled());
    EXPECT_FALSE(SoundController::IsMusicEnabled());
    EXPECT_FALSE(Music().IsPlaying());

    Press("SOundOnOffBtn");
    Press("MusicOnOffBtn");
    EXPECT_EQ(Widgets(), "on on");
    EXPECT_TRUE(Stored().IsSfxEnabled() && Stored().IsMusicEnabled());
    EXPECT_TRUE(SoundController::IsSFXEnabled() && SoundController::IsMusicEnabled());
    EXPECT_TRUE(Music().IsPlaying());

    // Stored at once: showing the panel again reads the same.
    Press("SOundOnOffBtn");
    Press("SettingBackButton");
    Press("SettingButton");
    EXPECT_EQ(Widgets(), "off on");
    EXPECT_EQ(DatabaseManager::GetBool(Constants::kSfx, true), false);
}

TEST_F(SettingsUITest, TheClickSoundsWhenEffectsGoOffAndNotWhenTheyComeOnFromOff) {
    OpenPanel();
    const int before = Clicks();
    Press("SOundOnOffBtn"); // off
    EXPECT_EQ(Clicks(), before + 1);
    Press("SOundOnOffBtn"); // on: the click came while effects were still off
    EXPECT_EQ(Clicks(), before + 1);
    Press("SOundOnOffBtn"); // off again
    EXPECT_EQ(Clicks(), before + 2);
}

TEST_F(SettingsUITest, TextsOtherThanOnAndOffChangeNothingBeyondTheClick) {
    OpenPanel();
    for (const char* handler : {"SOundOnOffBtn", "MusicOnOffBtn"}) {
        for (const char* text : {"on", "Off", "", "ON "}) {
            SCOPED_TRACE(std::string(handler) + " '" + text + "'");
            const int clicks = Clicks();
            const int warnings = Lines("ignores the text");
            EXPECT_TRUE(settings->CallOperation(handler, std::string(text)));
            EXPECT_EQ(Clicks(), clicks + 1);
            EXPECT_EQ(Lines("ignores the text"), warnings + 1);
            EXPECT_EQ(Widgets(), "on on");
            EXPECT_TRUE(Stored().IsSfxEnabled() && Stored().IsMusicEnabled());
            EXPECT_TRUE(SoundController::IsSFXEnabled() && Music().IsPlaying());
        }
        // A binding without a text is the scene's mistake: said so, nothing else.
        const int clicks = Clicks();
        EXPECT_TRUE(settings->CallOperation(handler, 1));
        EXPECT_EQ(Clicks(), clicks);
        EXPECT_EQ(Lines(std::string(handler) + " needs the text ON or OFF"), 1);
        EXPECT_EQ(Widgets(), "on on");
    }
}

} // namespace
