// The weapon shop: what it shows for the current weapon, a thumbnail putting an owned or a locked
// weapon on display, Buy guarded at exactly the balance, Back after buying or browsing, Select
// storing the weapon and loading the mission, and ids the shop does not have.
#include "screens/WeaponSelection.h"
#include "state/Constants.h"
#include "state/DatabaseManager.h"
#include "tests/screens/MenuWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace screens_testing;

// Drives the shop through the menu scene, with helpers that boil the screen down to values a test
// can compare in one line. Owned and Coins fetch the game's controllers anew on each call, so they
// can be used before Load to prepare a state and again after a scene load.
struct WeaponSelectionTest : ::testing::Test, MenuWorld {
    WeaponController& Owned() { return GameController::Instance()->GetWeaponController(); }
    CurrencyController& Coins() { return GameController::Instance()->GetCurrencyController(); }
    // Goes all the way to the open shop, so a state the shop must find on opening has to be set
    // before this call.
    void Load() {
        LoadMenu();
        ToWeapons();
    }
    // Finds the thumbnail by its object name, since the number picks the widget. A failed
    // assertion returns from this helper only, and the test goes on.
    void Thumb(int id) {
        ASSERT_TRUE(Find("WeaponSelection/Thumb" + std::to_string(id))
                        .Get<engine::ButtonWidget>()
                        ->Click());
    }
    // The display as "<weapons shown> | <frames shown> | <buttons shown>", e.g. "1 | 1 | Buy".
    std::string Display() {
        // Ids are joined without a separator, so two weapons shown at once would read "01". Each
        // button brings its own leading space, which is why the last separator has none after it:
        // with no button shown the text ends in "|".
        std::string shownWeapons, shownFrames, buttons;
        for (std::size_t id = 0; id < content::kWeaponCatalog.size(); ++id) {
            const std::string n = std::to_string(id);
            if (Shown("WeaponSelection/Weapon" + n)) shownWeapons += n;
            if (Shown("WeaponSelection/Frame" + n)) shownFrames += n;
        }
        for (const char* part : {"Buy", "PriceTag", "Select"})
            if (Shown(std::string("WeaponSelection/") + part)) buttons += std::string(" ") + part;
        return shownWeapons + " | " + shownFrames + " |" + buttons;
    }
    // The bars come in the same order as in StatsOf, and the vectors are compared exactly: a bar
    // must hold the catalogue's value itself, not a scaled or rounded one.
    std::vector<float> Stats() {
        return {Fill("WeaponSelection/AmmoBar"), Fill("WeaponSelection/AccuracyBar"),
                Fill("WeaponSelection/HitEffectBar")};
    }
    // The id indexes the catalogue directly, so it must be one the catalogue has.
    std::vector<float> StatsOf(int id) {
        const content::WeaponEntry& w = content::kWeaponCatalog[static_cast<std::size_t>(id)];
        return {w.ammoValue, w.accuracyValue, w.hitEffectValue};
    }
    // Reads only the widget's flag, whether or not the button is shown.
    bool BuyInteractable() {
        return Find("WeaponSelection/Buy").Get<engine::ButtonWidget>()->interactable;
    }
};

TEST_F(WeaponSelectionTest, OnEmptyStorageWeaponZeroIsOnDisplayOwnedWithNoCoins) {
    Load();
    EXPECT_EQ(Display(), "0 | 0 | Select");
    EXPECT_TRUE(Owned().IsWeapon_Unlocked(0));
    EXPECT_TRUE(DatabaseManager::HasKey("Weapon0")) << "stored, not only read as owned";
    EXPECT_EQ(Text("WeaponSelection/TotalEarning"), "$0");
    EXPECT_EQ(Stats(), StatsOf(0));
}

TEST_F(WeaponSelectionTest, ALockedWeaponShowsItsPriceAndBuyIsInteractableFromExactlyThePrice) {
    struct Case {
        int coins;
        bool canBuy;
    };
    Load();
    for (const Case c : {Case{299, false}, Case{300, true}, Case{301, true}}) {
        SCOPED_TRACE(c.coins);
        // The balance changes while the shop is open, so the thumbnail tapped next must compare
        // the price with the coins held now, not with those at opening.
        Coins().SetCoins(c.coins);
        Thumb(1); // 300 coins
        EXPECT_EQ(Display(), "1 | 1 | Buy PriceTag");
        EXPECT_EQ(Text("WeaponSelection/PriceTag/WeaponPrice"), "$ 300");
        EXPECT_EQ(Stats(), StatsOf(1));
        EXPECT_EQ(BuyInteractable(), c.canBuy);
        EXPECT_EQ(CanPress("BuyBtn"), c.canBuy);
        // Going back to weapon 0 makes the next round's tap on weapon 1 a real change of display.
        Thumb(0);
        EXPECT_EQ(Display(), "0 | 0 | Select");
    }
    EXPECT_FALSE(Owned().IsWeapon_Unlocked(1)) << "browsing buys nothing";
    EXPECT_EQ(Owned().GetCurrentWeapon_ID(), 0);
    EXPECT_EQ(Coins().Coins(), 301);
}

TEST_F(WeaponSelectionTest, BuyingWithExactlyThePriceLeavesNoCoinsAndTheWeaponOwnedAndCurrent) {
    Coins().SetCoins(600);
    Load();
    Thumb(2);
    // Counted after Load, whose own presses click too.
    const int clicks = Clicks();
    Press("BuyBtn");
    EXPECT_EQ(Clicks(), clicks + 1);
    EXPECT_EQ(Text("WeaponSelection/TotalEarning"), "$0");
    EXPECT_EQ(Coins().Coins(), 0);
    EXPECT_TRUE(Owned().IsWeapon_Unlocked(2));
    EXPECT_EQ(Owned().GetCurrentWeapon_ID(), 2);
    EXPECT_EQ(Display(), "2 | 2 | Select");
    EXPECT_FALSE(CanPress("BuyBtn"));
}

TEST_F(WeaponSelectionTest, AfterBuyingAndBackTheBoughtWeaponIsOnDisplayNextTime) {
    Coins().SetCoins(1500);
    Load();
    Thumb(3);
    Press("BuyBtn");
    Press("BackBtn");
    EXPECT_EQ(Display(), " | 3 | Select") << "the weapon hides at once, its frame stays";
    t.Advance(1.0);
    EXPECT_TRUE(levels->IsShown());
    Press("LoadNextLevel");
    t.Advance(1.0);
    EXPECT_EQ(Display(), "3 | 3 | Select");
    EXPECT_EQ(Stats(), StatsOf(3));
    // The third weapon costs 1200, so 1500 coins leave 300.
    EXPECT_EQ(Text("WeaponSelection/TotalEarning"), "$300");
}

TEST_F(WeaponSelectionTest, BrowsingAnOwnedWeaponAndBackKeepsTheCurrentWeapon) {
    // Unlocking does not make the weapon current, so weapon 0 is still current when the shop
    // opens.
    Owned().SetWeapon_Unlocked(2);
    Load();
    Thumb(2);
    EXPECT_EQ(Display(), "2 | 2 | Select");
    Press("BackBtn");
    EXPECT_EQ(Owned().GetCurrentWeapon_ID(), 0);
    t.Advance(1.0);
    Press("LoadNextLevel");
    t.Advance(1.0);
    // Only the current weapon's frame, though Back left the browsed one's shown.
    EXPECT_EQ(Display(), "0 | 0 | Select");
}

TEST_F(WeaponSelectionTest, TheThumbnailOfTheWeaponOnDisplayGivesTheSameDisplay) {
    Coins().SetCoins(100);
    Load();
    // Weapon 0 is already on display after Load, so both its taps repeat it. The first tap on 1
    // changes the display and the second repeats that. With 100 coins against a price of 300, Buy
    // must stay off both times.
    for (int id : {0, 0, 1, 1}) {
        SCOPED_TRACE(id);
        Thumb(id);
        EXPECT_EQ(Display(), id == 0 ? "0 | 0 | Select" : "1 | 1 | Buy PriceTag");
        EXPECT_EQ(Stats(), StatsOf(id));
        if (id == 1) {
            EXPECT_FALSE(BuyInteractable());
        }
    }
    EXPECT_EQ(Clicks(), 2) << "Play and Next only: no click on a thumbnail";
}

TEST_F(WeaponSelectionTest, SelectStoresTheWeaponAndLoadsTheMission) {
    Owned().SetWeapon_Unlocked(1);
    Load();
    Thumb(1);
    Press("SelectBtn");
    // The default of -1 is no weapon's id, so a missing key cannot pass for a stored choice.
    EXPECT_EQ(DatabaseManager::GetInt(Constants::kWeaponCurrentID, -1), 1);
    EXPECT_TRUE(loadingScreen->IsShowing()) << "behind the loading screen";
    EXPECT_EQ(loadingScreen->SceneName(), "GamePlay");
    t.Advance(1.0);
    EXPECT_EQ(t->CurrentSceneName(), "GamePlay");
    EXPECT_EQ(Owned().GetCurrentWeapon_ID(), 1) << "kept across the load";
}

TEST_F(WeaponSelectionTest, AnIdTheShopDoesNotHaveLeavesTheDisplayAsItIs) {
    Coins().SetCoins(100);
    Load();
    Thumb(1);
    // The ids lie just outside the range on both sides, as 3 is the last weapon.
    for (int id : {4, -1}) {
        SCOPED_TRACE(id);
        const int errors = Lines("WeaponSelection: no weapon " + std::to_string(id));
        // Called by name because no thumbnail carries such an id. True here does not mean that the
        // id was accepted.
        EXPECT_TRUE(weapons->CallOperation("CheckWeapon_LockUnlock", id));
        EXPECT_EQ(Display(), "1 | 1 | Buy PriceTag");
        EXPECT_EQ(weapons->weaponNumber, 1);
        EXPECT_EQ(Lines("WeaponSelection: no weapon " + std::to_string(id)), errors + 1);
    }
}

TEST_F(WeaponSelectionTest, AStoredCurrentWeaponTheShopDoesNotHaveShowsWeaponZero) {
    LoadMenu();
    ToLevelSelection();
    // Set between the level screen and the shop, which is why Load is not used: the shop must meet
    // the unknown id as it opens.
    Owned().SetWeapon_CurrentID(7);
    Press("LoadNextLevel");
    t.Advance(1.0);
    EXPECT_EQ(Display(), "0 | 0 | Select");
    EXPECT_EQ(weapons->weaponNumber, 0);
    EXPECT_EQ(Lines("the current weapon 7 is not in the shop"), 1);
}

} // namespace
