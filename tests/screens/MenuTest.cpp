// The main menu on timelines: what it does whenever shown (the centre top banner, a free pointer,
// the menu music), Play as a screen change and pressed twice within it, the pages it opens, the
// settings panel it shows and hides itself, Exit behind its confirmation, and the rating prompt.
#include "screens/Menu.h"
#include "ads/CenterTopBannerScript.h"
#include "ads/LeftTopBannerScript.h"
#include "ads/RightTopBannerScript.h"
#include "platform/ads/VideoNetwork.h"
#include "tests/screens/MenuWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace screens_testing;

// The fixture always passes true; MenuWithoutAds builds its own world with false.
MenuOptions WithAds(bool ads = true) {
    MenuOptions options;
    options.ads = ads;
    return options;
}

struct MenuTest : ::testing::Test, MenuWorld {
    MenuTest() : MenuWorld(WithAds()) {}

    // What a mission leaves behind: the side banners instead of the centre one, the mission
    // track, the pointer locked.
    void AsAfterAMission() {
        facade->ShowLeftAndRightBanners();
        Sound().ChangeBGMusic(SoundClip::bgMusicGamePlay);
        t->App().SetPointerLock(engine::PointerLock::Locked);
        t.Advance(1.1); // the music's fade down (1 s of wall time) and the new track
        ASSERT_EQ(Music().clip, MissionTrack());
    }
    void ExpectMenuShowing(const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(facade->centerTopBannerScript->bannerViewCenterTop().has_value());
        EXPECT_FALSE(facade->leftTopBannerScript->bannerViewLeftTop().has_value());
        EXPECT_FALSE(facade->rightTopBannerScript->View().has_value());
        EXPECT_EQ(t->App().GetPointerLock(), engine::PointerLock::None);
        t.Advance(1.1);
        EXPECT_EQ(Music().clip, MenuTrack());
        EXPECT_TRUE(Music().IsPlaying());
    }
};

TEST_F(MenuTest, WhenShownEachTimeItAsksForTheCentreBannerFreesThePointerAndPlaysTheMenuMusic) {
    AsAfterAMission();
    LoadMenu();
    ExpectMenuShowing("shown with the scene");

    for (const char* round : {"back from level selection", "and once more"}) {
        Press("PlayBtn");
        t.Advance(1.0);
        // This runs while level selection is up, so the mission state is in place before the way
        // back to the menu begins.
        AsAfterAMission();
        Press("BackBtn");
        // The switch lasts one second: 0.98 s leaves it one 0.02 s frame short, and the Step below
        // completes it. Checking both sides of that frame pins the moment the menu returns.
        t.Advance(0.98);
        ASSERT_FALSE(menu->IsShown());
        t.Step();
        ASSERT_TRUE(menu->IsShown());
        ExpectMenuShowing(round);
    }
}

// The old view stays up during the switch, but its buttons do nothing there: a second way out
// beside the first would leave two screens shown.
TEST_F(MenuTest, PlayTwiceWithinTheSwitchShowsLevelSelectionOnceAndFadesOnce) {
    LoadMenu();
    Press("PlayBtn");
    t.Advance(0.5);
    ASSERT_TRUE(menu->IsShown());
    // Press expects the click to be taken, so the button still counts as interactable here; it is
    // the handler that has to ignore the second press.
    Press("PlayBtn");
    t.Advance(0.48);
    EXPECT_EQ(timeline.Entries(), (Entries{"0 fadeOut"}));
    t.Step();
    // A second switch begun by the press at 500 ms would end at 1500 ms, well inside these two
    // seconds, and would add its own entries to the list.
    t.Advance(2.0);
    EXPECT_EQ(timeline.Entries(),
              (Entries{"0 fadeOut", "1000 hide Menu", "1000 show LevelSelection", "1000 fadeIn"}));
    EXPECT_EQ(Clicks(), 1);
    EXPECT_FALSE(CanPress("PlayBtn"));
}

TEST_F(MenuTest, PagesOpenTheConfiguredAddressOrADefaultAfterTheClick) {
    LoadMenu();
    struct Page {
        const char* handler;
        const char* setting;
    };
    const Page pages[] = {
        {"MoreGamesBtn", "moreGamesPageUrl"},
        {"RateUsBtn", "appStorePageUrl"},
        {"PrivacyPolicyBtn", "menuPrivacyPolicyUrl"},
        {"PrivacyPolicy", "settingsPrivacyPolicyUrl"}, // on the settings panel
    };
    const auto& opened = t->App().OpenedAddresses();
    std::vector<std::string> defaults;
    // The defaults come first, because an address stays in the configuration once it is set.
    for (bool configured : {false, true}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(page.handler);
            const std::string address = std::string("https://pages.example.org/") + page.setting;
            if (configured) t->Config().Set(page.setting, address);
            // The panel is opened for its own privacy button alone, since Press finds only shown
            // buttons. Setting it directly adds no click to the count.
            menu->SettingPanel->SetActive(std::string(page.handler) == "PrivacyPolicy");
            const int clicks = Clicks();
            Press(page.handler);
            EXPECT_EQ(Clicks(), clicks + 1);
            ASSERT_FALSE(opened.empty());
            if (configured) {
                EXPECT_EQ(opened.back(), address);
            } else {
                EXPECT_EQ(opened.back().rfind("https://", 0), 0u) << opened.back();
                defaults.push_back(opened.back());
            }
        }
    }
    // Four pages in two rounds make 8, so no press opened an address twice.
    EXPECT_EQ(opened.size(), 8u);
    // The defaults were collected in the order of pages: index 1 is RateUsBtn, 2 the menu's
    // privacy button and 3 the one on the panel.
    EXPECT_NE(defaults[1].find(t->App().PackageId()), std::string::npos) << "the game's own page";
    EXPECT_NE(defaults[2], defaults[3]) << "the two privacy pages differ";
}

TEST_F(MenuTest, TheSettingsPanelIsShownAndHiddenByTheMenuAndByItsOwnBack) {
    LoadMenu();
    Press("SettingButton");
    EXPECT_TRUE(Shown("Menu/SettingPanel"));
    Press("SettingBackButton");
    EXPECT_FALSE(Shown("Menu/SettingPanel"));
    Press("SettingButton");
    // The panel's own Back: no shipped button binds it, the name still reaches it.
    EXPECT_TRUE(settings->CallOperation("BackBtn", {}));
    EXPECT_FALSE(Shown("Menu/SettingPanel"));
    EXPECT_EQ(Clicks(), 4);
    EXPECT_TRUE(menu->IsShown());
    t.Advance(2.0);
    EXPECT_EQ(timeline.Entries(), Entries{}) << "no screen change";
}

TEST_F(MenuTest, ExitShowsTheConfirmationAndAsksForTheVideoNetworksInterstitial) {
    LoadMenu();
    // The networks run under the manual policy set by MenuWorld, so the test itself reports the
    // placement ready, and does so before Exit is pressed.
    adnet::VideoNetwork::Current().ReportReady(adnet::VideoNetwork::kDefaultPlacement);
    t.Step();
    Press("ExitButton");
    EXPECT_TRUE(Shown("Menu/ExitPanel"));
    EXPECT_EQ(adnet::VideoNetwork::Current().ShowingPlacement(),
              adnet::VideoNetwork::kDefaultPlacement);
    t.Advance(5.0);
    EXPECT_TRUE(Shown("Menu/ExitPanel")) << "open until Yes or No";

    Press("ExitNo");
    EXPECT_FALSE(Shown("Menu/ExitPanel"));
    EXPECT_FALSE(t->App().QuitRequested());
    Press("ExitButton");
    Press("ExitYes");
    EXPECT_TRUE(t->App().QuitRequested());
    // Unlike the other menu buttons, none of the four presses on Exit, No and Yes makes the click
    // sound.
    EXPECT_EQ(Clicks(), 0);
}

TEST(MenuWithoutAds, ExitAndTheBannerRequestAreSkippedAndEverythingElseRuns) {
    MenuWorld world(WithAds(false));
    // Locked before the scene loads, so that finding it free afterwards is the menu's doing.
    world.t->App().SetPointerLock(engine::PointerLock::Locked);
    world.LoadMenu();
    EXPECT_EQ(world.t->App().GetPointerLock(), engine::PointerLock::None);
    world.Press("ExitButton");
    EXPECT_TRUE(world.Shown("Menu/ExitPanel"));
    world.Press("ExitYes");
    EXPECT_TRUE(world.t->App().QuitRequested());
}

TEST_F(MenuTest, RateUsStoresItsMarkerOpensTheStoreApplicationAndCloses) {
    t->App().SetPackageId("com.example.missions");
    LoadMenu();
    Press("RateUs");
    EXPECT_EQ(t->Store().GetInt("RateUs", 0), 1);
    EXPECT_EQ(t->App().OpenedAddresses(),
              std::vector<std::string>{"market://details?id=com.example.missions"});
    EXPECT_FALSE(Shown("Menu/RateUsDialog"));
    EXPECT_EQ(Clicks(), 0);
}

} // namespace
