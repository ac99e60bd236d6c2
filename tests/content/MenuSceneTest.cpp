// The first scene and "MainMenu" as the game ships them: the long-lived objects come once and
// outlive the menu, the mission buttons and the shop are laid out as the screens rely on, and
// the sample scene is reached from the developer screen and leads back to the menu.
#include "content/MenuScene.h"
#include "ads/BigBanner.h"
#include "ads/CenterTopBannerScript.h"
#include "ads/IAdManager.h"
#include "ads/IVideoAds.h"
#include "ads/LeftTopBannerScript.h"
#include "ads/PrimaryInterstitial.h"
#include "ads/PrimaryRewardedAd.h"
#include "ads/RightTopBannerScript.h"
#include "ads/SecondaryInterstitial.h"
#include "ads/SecondaryRewardedAd.h"
#include "audio/BGSound.h"
#include "audio/SoundController.h"
#include "content/DeveloperScene.h"
#include "content/Scenes.h"
#include "content/WeaponCatalog.h"
#include "platform/engine/ButtonWidget.h"
#include "platform/engine/TextLabel.h"
#include "screens/LevelSelection.h"
#include "screens/WeaponSelection.h"
#include "state/GameController.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct MenuSceneTest : ::testing::Test {
    testing_support::TestEngine t;

    MenuSceneTest() {
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Step(2);
    }

    // Through the splash's pause: just before it the splash stands, just after the menu.
    void ToMenu() {
        t.Advance(1.9);
        EXPECT_EQ(t->CurrentSceneName(), content::kFirstScene);
        t.Advance(0.2);
        ASSERT_EQ(t->CurrentSceneName(), content::kMenuScene);
        t.Step();
    }

    bool Press(std::string_view handler) {
        engine::ButtonWidget* button = engine::FindButton(t.Engine(), handler);
        return button && button->Click();
    }
};

TEST_F(MenuSceneTest, TheLongLivedObjectsComeOnceAndOutliveTheMenu) {
    ToMenu();
    // The menu loaded again must not add a second of anything.
    t->LoadScene(content::kMenuScene);
    t.Step(2);
    EXPECT_EQ(t->FindAll<GameController>(true).size(), 1u);
    EXPECT_EQ(t->FindAll<SoundController>(true).size(), 1u);
    EXPECT_EQ(t->FindAll<IAdManager>(true).size(), 1u);
    EXPECT_EQ(t->FindAll<BGSound>(true).size(), 1u);

    SoundController& sound = *SoundController::Instance();
    EXPECT_EQ(sound.bgMusicGamePlay.Name(), "bgMusicGamePlay");
    EXPECT_EQ(sound.bgMusicUI.Name(), "bgMusicUI");
    EXPECT_EQ(sound.ButtonSound.Name(), "ButtonSound");
    EXPECT_GT(sound.ButtonSound.LengthSeconds(), 0.0);
    ASSERT_TRUE(sound.bgMusicAudioSource && sound.sfxAudioSource);
    EXPECT_NE(sound.bgMusicAudioSource.Get(), sound.sfxAudioSource.Get());
    // The menu asked for its own track.
    EXPECT_EQ(sound.bgMusicAudioSource->clip.Name(), "bgMusicUI");

    // The nine providers live on the facade's own object.
    IAdManager& ads = *IAdManager::Instance();
    engine::SceneObject* home = &ads.Object();
    EXPECT_EQ(&ads.leftTopBannerScript->Object(), home);
    EXPECT_EQ(&ads.rightTopBannerScript->Object(), home);
    EXPECT_EQ(&ads.centerTopBannerScript->Object(), home);
    EXPECT_EQ(&ads.bigBannerScript->Object(), home);
    EXPECT_EQ(&ads.primaryInterstitial->Object(), home);
    EXPECT_EQ(&ads.primaryRewardedScript->Object(), home);
    EXPECT_EQ(&ads.secondaryInterstitial->Object(), home);
    EXPECT_EQ(&ads.secondaryRewardedAd->Object(), home);
    EXPECT_EQ(&ads.videoAds->Object(), home);
}

TEST_F(MenuSceneTest, MissionButtonsAreLaidOutLockedAndOpenUpToTheHighestMission) {
    ToMenu();
    LevelSelection& levels = *t->FindAll<LevelSelection>(true).front();
    engine::SceneObject& holder = *levels.levelHolder;
    ASSERT_EQ(holder.ChildCount(), static_cast<std::size_t>(content::kMissionCount));
    for (int n = 1; n <= content::kMissionCount; ++n) {
        engine::SceneObject& button = holder.Child(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(button.Name(), std::to_string(n));
        ASSERT_GE(button.ChildCount(), 3u);
        EXPECT_NE(button.Child(0).Get<engine::TextLabel>(), nullptr) << n;
        EXPECT_FALSE(button.Get<engine::ButtonWidget>()->interactable) << n;
        EXPECT_TRUE(button.Child(1).ActiveSelf()) << "lock of " << n;
        EXPECT_FALSE(button.Child(2).ActiveSelf()) << "marker of " << n;
    }
    GameController::Instance()->GetGameData().SetHighLevel(3);
    ASSERT_TRUE(Press("PlayBtn"));
    t.Advance(1.0);
    ASSERT_TRUE(levels.IsShown());
    for (int n = 1; n <= 4; ++n) {
        engine::SceneObject& button = holder.Child(static_cast<std::size_t>(n - 1));
        EXPECT_EQ(button.Get<engine::ButtonWidget>()->interactable, n <= 3) << n;
        EXPECT_EQ(button.Child(0).Get<engine::TextLabel>()->text, std::to_string(n));
    }
    EXPECT_TRUE(holder.Child(0).Child(2).ActiveSelf()); // the current mission, 1
}

TEST_F(MenuSceneTest, TheShopHoldsTheCatalogAndEachThumbnailShowsItsWeapon) {
    ToMenu();
    WeaponSelection& shop = *t->FindAll<WeaponSelection>(true).front();
    ASSERT_EQ(shop.weapons.size(), content::kWeaponCatalog.size());
    ASSERT_EQ(shop.frames.size(), content::kWeaponCatalog.size());
    for (std::size_t id = 0; id < content::kWeaponCatalog.size(); ++id)
        EXPECT_EQ(shop.weapons[id]->price, content::kWeaponCatalog[id].price) << id;

    GameController::Instance()->GetCurrencyController().SetCoins(600);
    ASSERT_TRUE(Press("PlayBtn"));
    t.Advance(1.0);
    ASSERT_TRUE(Press("LoadNextLevel"));
    t.Advance(1.0);
    ASSERT_TRUE(shop.IsShown());
    // Each thumbnail puts its own weapon on display, with its price on the tag.
    for (engine::ButtonWidget* thumb : t->FindAll<engine::ButtonWidget>()) {
        if (!thumb->HasHandler("CheckWeapon_LockUnlock")) continue;
        ASSERT_TRUE(thumb->Click());
        const int id = std::get<int>(thumb->onClick.front().argument);
        EXPECT_EQ(shop.weaponNumber, id);
        EXPECT_TRUE(shop.weapons[static_cast<std::size_t>(id)]->Object().ActiveSelf());
        EXPECT_TRUE(shop.frames[static_cast<std::size_t>(id)]->ActiveSelf());
        if (id > 0) {
            EXPECT_EQ(
                shop.weaponPrice->text,
                "$ " + std::to_string(content::kWeaponCatalog[static_cast<std::size_t>(id)].price));
        }
    }
}

TEST_F(MenuSceneTest, TheSampleSceneIsReachedFromTheDeveloperScreenAndLeadsBack) {
    ToMenu();
    t->Config().Set(content::kDeveloperSetting, "on");
    t->LoadScene(content::kDeveloperScene);
    t.Step(2);
    ASSERT_TRUE(Press("LoadSampleScene"));
    t.Advance(1.0);
    ASSERT_EQ(t->CurrentSceneName(), "SampleScene");
    ASSERT_TRUE(Press("LoadScene"));
    t.Advance(1.0);
    EXPECT_EQ(t->CurrentSceneName(), content::kMenuScene);
    EXPECT_EQ(t->FindAll<GameController>(true).size(), 1u);
}

} // namespace

// The rating card is asked for only when the menu shows after a completed mission with no
// panel open: never at a first launch, and never over a mission or a dialog.
TEST(MenuSceneReview, TheCardIsAskedForOnlyAfterACompletedMissionWithNoPanelOpen) {
    const struct {
        const char* name;
        int highLevel;
        bool settingsOpen;
        bool asked;
    } cases[] = {
        {"first launch", 1, false, false},
        {"after a completed mission", 2, false, true},
        {"settings panel open", 2, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TestEngine t;
        content::RegisterScenes(t.Engine());
        t->LoadScene(content::kFirstScene);
        t.Advance(2.5);
        ASSERT_EQ(t->CurrentSceneName(), content::kMenuScene);
        EXPECT_FALSE(t.Log().Contains("requestFlowOperationRoutine")) << "at the first launch";

        GameController::Instance()->GetGameData().SetHighLevel(c.highLevel);
        engine::SceneObject* menu = t->FindObject("Menu");
        ASSERT_NE(menu, nullptr);
        if (c.settingsOpen) menu->FindChild("SettingPanel")->SetActive(true);
        menu->SetActive(false);
        menu->SetActive(true); // the menu shown again, as on coming back to it
        t.Step(3);
        EXPECT_EQ(t.Log().Contains("requestFlowOperationRoutine"), c.asked);
    }
}
