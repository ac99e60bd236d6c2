// The coin balance that never goes below zero, weapon ownership under "Weapon" + id, the chosen
// weapon reached through the live game controller, and the shop's per-weapon data.
#include "state/CurrencyController.h"
#include "state/GameController.h"
#include "state/WeaponController.h"
#include "state/WeaponModel.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

using testing_support::TestEngine;

// Writes through the coin and weapon controllers and then reads the raw store text, so each rule
// is checked together with its stored form. Ownership and coins need only the store, and a newly
// made controller sees what an earlier one wrote. The chosen weapon also needs a live
// GameController, so the tests that expect it to work create one first.
struct CoinsAndWeaponsTest : ::testing::Test {
    TestEngine t;
    // The marker default keeps a missing key apart from an entry whose text is empty.
    std::string Stored(const std::string& key) { return t->Store().GetText(key, "<absent>"); }
};

TEST_F(CoinsAndWeaponsTest, AFreshInstallationHasNoCoinsNoWeaponsAndWeaponZeroChosen) {
    // Reading the chosen weapon without a controller gives 0 as well but logs a failure, so this
    // object makes the 0 below a real default.
    t->CreateObject("GameController").Add<GameController>();
    CurrencyController currency;
    WeaponController weapons;
    EXPECT_EQ(currency.Coins(), 0);
    for (int id = 0; id < 8; ++id)
        EXPECT_FALSE(weapons.IsWeapon_Unlocked(id)) << id;
    EXPECT_EQ(weapons.GetCurrentWeapon_ID(), 0);
}

TEST_F(CoinsAndWeaponsTest, CoinsAddUpAndAreStoredAsDecimalText) {
    CurrencyController currency;
    currency.AddCoins(75);
    currency.AddCoins(75);
    EXPECT_EQ(currency.Coins(), 150);
    EXPECT_EQ(Stored("kCoins"), "150");
    EXPECT_EQ(CurrencyController().Coins(), 150) << "every read goes to the store";
}

TEST_F(CoinsAndWeaponsTest, TheBalanceNeverGoesBelowZero) {
    // 150 - 200 would be -50 and is held at 0, 150 - 150 reaches 0 exactly, and 150 - 50 leaves
    // 100 untouched by the limit.
    const struct {
        int balance;
        int deduct;
        int left;
    } deductions[] = {{150, 200, 0}, {150, 150, 0}, {150, 50, 100}, {0, 1, 0}};
    CurrencyController currency;
    for (const auto& d : deductions) {
        SCOPED_TRACE(std::to_string(d.balance) + " - " + std::to_string(d.deduct));
        currency.SetCoins(d.balance);
        currency.DeductCoins(d.deduct);
        EXPECT_EQ(currency.Coins(), d.left);
        EXPECT_EQ(Stored("kCoins"), std::to_string(d.left));
    }
    // The floor also holds for a negative balance set directly and for a negative amount added: 0
    // + -10 stays 0.
    currency.SetCoins(-5);
    EXPECT_EQ(Stored("kCoins"), "0");
    currency.AddCoins(-10);
    EXPECT_EQ(currency.Coins(), 0);
}

// A balance near the top of its range stops there: a wrap would turn it negative, then 0.
TEST_F(CoinsAndWeaponsTest, TheBalanceStopsAtItsLargestValueInsteadOfWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    // The first row would pass the limit by 65, while the third lands exactly on it, so the limit
    // itself must remain reachable. The last row adds a negative amount at the top, which must
    // come down to 0 normally.
    const struct {
        int balance;
        int add;
        int left;
    } additions[] = {{kMost - 10, 75, kMost},
                     {kMost, 1, kMost},
                     {kMost - 75, 75, kMost},
                     {100, kMost, kMost},
                     {kMost, -kMost, 0}};
    CurrencyController currency;
    for (const auto& a : additions) {
        SCOPED_TRACE(std::to_string(a.balance) + " + " + std::to_string(a.add));
        currency.SetCoins(a.balance);
        currency.AddCoins(a.add);
        EXPECT_EQ(currency.Coins(), a.left);
    }
    currency.SetCoins(5);
    // The smallest int has no positive counterpart in int, so the amount cannot simply be negated
    // and passed to an addition. The true result, 5 + 2147483648, is above the largest int and
    // stops there.
    currency.DeductCoins(std::numeric_limits<int>::min());
    EXPECT_EQ(currency.Coins(), kMost) << "taking away a negative amount adds, and stops too";
}

// The id is appended to the same word that serves alone as another entry's key, so the bare
// "Weapon" integer must come through the ownership writes unchanged. Ids are matched whole: owning
// 12 grants neither 1 nor 2.
TEST_F(CoinsAndWeaponsTest, OwnershipIsABooleanUnderWeaponFollowedByTheId) {
    t->Store().SetInt("Weapon", 3); // the mission controller's own integer entry
    WeaponController weapons;
    weapons.SetWeapon_Unlocked(3);
    weapons.SetWeapon_Unlocked(12);
    EXPECT_EQ(Stored("Weapon3"), "1");
    EXPECT_EQ(Stored("Weapon12"), "1");
    EXPECT_TRUE(weapons.IsWeapon_Unlocked(3));
    EXPECT_TRUE(weapons.IsWeapon_Unlocked(12));
    EXPECT_FALSE(weapons.IsWeapon_Unlocked(4));
    EXPECT_FALSE(weapons.IsWeapon_Unlocked(1)) << "Weapon12 is not Weapon1";
    EXPECT_EQ(t->Store().GetInt("Weapon", -1), 3) << "the two Weapon keys never meet";
    EXPECT_FALSE(WeaponController().IsWeapon_Unlocked(0));
}

TEST_F(CoinsAndWeaponsTest, TheChosenWeaponIsTheLiveControllersSelectedWeaponId) {
    t->CreateObject("GameController").Add<GameController>();
    WeaponController loose; // any WeaponController, not only the controller's own
    loose.SetWeapon_CurrentID(2);
    EXPECT_EQ(GameController::Instance()->GetGameData().SelectedWeaponId(), 2);
    EXPECT_EQ(Stored("kWeaponCurrentID"), "2");
    // Changing the store behind the controller's back shows that the chosen id is read from the
    // store each time and not remembered from the earlier set.
    t->Store().SetText("kWeaponCurrentID", "1");
    EXPECT_EQ(GameController::Instance()->GetWeaponController().GetCurrentWeapon_ID(), 1);
}

// The read falls back to 0 although the store holds "2", and the set leaves that text alone. One
// message for the read and one for the set make the two logged.
TEST_F(CoinsAndWeaponsTest, WithNoControllerTheChosenWeaponIsZeroAndTheFailureIsLogged) {
    t->Store().SetText("kWeaponCurrentID", "2");
    WeaponController weapons;
    EXPECT_EQ(weapons.GetCurrentWeapon_ID(), 0);
    weapons.SetWeapon_CurrentID(3);
    EXPECT_EQ(Stored("kWeaponCurrentID"), "2");
    EXPECT_EQ(t.Log().Count("WeaponController: no GameController in the loaded scenes"), 2u);
}

TEST_F(CoinsAndWeaponsTest, ACopiedShopEntryCarriesItsWeaponData) {
    engine::SceneObject& entry = t->CreateObject("Weapon entry");
    WeaponModel& model = entry.Add<WeaponModel>();
    model.price = 300;
    model.ammoValue = 0.35f;
    model.accuracyValue = 0.3f;
    model.hitEffectValue = 0.75f;
    const WeaponModel* copy = t->Copy(entry).Get<WeaponModel>();
    ASSERT_NE(copy, nullptr);
    // If the copy were the original object, the field checks below would pass without proving
    // anything.
    ASSERT_NE(copy, &model);
    EXPECT_EQ(copy->price, 300);
    EXPECT_EQ(copy->ammoValue, 0.35f);
    EXPECT_EQ(copy->accuracyValue, 0.3f);
    EXPECT_EQ(copy->hitEffectValue, 0.75f);
}

} // namespace
