// The shop's steps in the order the player sees them. Ids from thumbnails and from storage are
// checked against the weapons there are before one is put on display.
#include "screens/WeaponSelection.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "screens/SceneLoading.h"
#include "screens/ScreenActions.h"
#include "state/GameController.h"

#include <string>
#include <utility>
#include <variant>

namespace {

// The field name is passed along only for the log, so that a missing scene reference can be
// traced.
void SetShown(const engine::Ref<engine::SceneObject>& object, const char* field, bool shown) {
    if (engine::SceneObject* found = object.Get()) {
        found->SetActive(shown);
    } else {
        engine::LogError(std::string("WeaponSelection: '") + field + "' is not set");
    }
}

void SetText(const engine::Ref<engine::TextLabel>& label, const char* field, std::string text) {
    if (engine::TextLabel* found = label.Get()) {
        found->text = std::move(text);
    } else {
        engine::LogError(std::string("WeaponSelection: '") + field + "' is not set");
    }
}

// Unlike the two helpers above, an unset bar is passed over without a log.
void SetFill(const engine::Ref<engine::ImageWidget>& bar, float amount) {
    if (engine::ImageWidget* found = bar.Get()) found->SetFillAmount(amount);
}

} // namespace

void WeaponSelection::OnEnabled() {
    GameController* game = LiveGameController("WeaponSelection");
    if (!game) return;
    WeaponController& owned = game->GetWeaponController();
    // Weapon 0 is unlocked before anything is read, so the fallback below always lands on an owned
    // weapon.
    if (!owned.IsWeapon_Unlocked(0)) owned.SetWeapon_Unlocked(0);

    weaponNumber = owned.GetCurrentWeapon_ID();
    // The negative test comes first because the cast would turn -1 into a huge index. With four
    // weapons, ids 0 to 3 pass and 4 falls back to 0.
    if (weaponNumber < 0 || static_cast<std::size_t>(weaponNumber) >= weapons.size()) {
        // A current weapon this shop does not sell would index past the weapons.
        engine::LogWarning("WeaponSelection: the current weapon " + std::to_string(weaponNumber) +
                           " is not in the shop: weapon 0 is on display");
        weaponNumber = 0;
    }
    const WeaponModel* weapon = Weapon(weaponNumber);
    // Reached with an empty shop or an unset entry, where even the fallback has nothing to show;
    // Weapon has already logged it.
    if (!weapon) return;
    // Only the current weapon's frame: Back may have left another weapon's frame shown.
    SetWeapons();
    ShowWeapon(weaponNumber, true);
    ShowStats(*weapon);
    // The current weapon counts as owned without asking the controller, so Select is offered at
    // once.
    ShowOwned(true);
    ShowBalance(game->GetCurrencyController());
}

void WeaponSelection::CheckWeapon_LockUnlock(int no) {
    if (IsClosing()) return;
    const WeaponModel* weapon = Weapon(no);
    // Checked before anything is hidden, so a bad id leaves the previous weapon on display and
    // weaponNumber unchanged.
    if (!weapon) return;
    GameController* game = LiveGameController("WeaponSelection");
    if (!game) return;
    // Hide first, then show: tapping the thumbnail of the weapon already on display hides and
    // shows the same object, which must end up visible.
    ShowWeapon(weaponNumber, false);
    weaponNumber = no;
    ShowWeapon(no, true);
    ShowStats(*weapon);
    const bool owned = game->GetWeaponController().IsWeapon_Unlocked(no);
    ShowOwned(owned);
    // Price and Buy state matter only for a locked weapon; for an owned one ShowOwned has just
    // hidden both.
    if (owned) return;
    SetText(weaponPrice, "weaponPrice", "$ " + std::to_string(weapon->price));
    engine::ButtonWidget* buy = buyBtn ? buyBtn->Get<engine::ButtonWidget>() : nullptr;
    if (buy) {
        // Equal is enough: at a price of 1200, 1200 coins enable the button and 1199 do not. This
        // is the only comparison of coins and price in the purchase, as BuyBtn makes none.
        buy->interactable = game->GetCurrencyController().Coins() >= weapon->price;
    } else {
        engine::LogError("WeaponSelection: 'buyBtn' carries no button");
    }
}

void WeaponSelection::BuyBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    const WeaponModel* weapon = Weapon(weaponNumber);
    GameController* game = LiveGameController("WeaponSelection");
    if (!weapon || !game) return;
    WeaponController& owned = game->GetWeaponController();
    // Buying also makes the weapon current, so OnEnabled puts it on display the next time the shop
    // is shown.
    owned.SetWeapon_CurrentID(weaponNumber);
    owned.SetWeapon_Unlocked(weaponNumber);
    ShowOwned(true);
    game->GetCurrencyController().DeductCoins(weapon->price);
    // Comes after the deduction because the label is built from a fresh read of Coins().
    ShowBalance(game->GetCurrencyController());
}

void WeaponSelection::SelectBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    GameController* game = LiveGameController("WeaponSelection");
    if (!game) return;
    // Stored before the scene load is requested. Ownership is not tested here; ShowOwned keeps
    // Select hidden for a locked weapon.
    game->GetWeaponController().SetWeapon_CurrentID(weaponNumber);
    LoadBehindLoadingScreen(Host(), "GamePlay");
}

void WeaponSelection::BackBtn() {
    if (IsClosing()) return;
    PlayClickSound();
    // Hides the weapon's object but not its frame, which stays active until SetWeapons clears the
    // frames on the next showing.
    if (const WeaponModel* weapon = Weapon(weaponNumber)) weapon->Object().SetActive(false);
    SwitchView(Views::Weapons, Views::LevelSelection);
}

void WeaponSelection::SetWeapons() {
    for (const engine::Ref<engine::SceneObject>& frame : frames)
        if (engine::SceneObject* found = frame.Get()) found->SetActive(false);
    // The list of frames may be shorter than the list of weapons: with five weapons and four
    // frames, weapon 4 is shown without a frame. An unset frame is logged here, while the loop
    // above skips it.
    if (weaponNumber >= 0 && static_cast<std::size_t>(weaponNumber) < frames.size())
        SetShown(frames[static_cast<std::size_t>(weaponNumber)], "frames", true);
}

// The one place where an id becomes a pointer. Callers rely on null for both an id out of range
// and an unset entry, and need not log again.
WeaponModel* WeaponSelection::Weapon(int id) const {
    WeaponModel* weapon = id >= 0 && static_cast<std::size_t>(id) < weapons.size()
                              ? weapons[static_cast<std::size_t>(id)].Get()
                              : nullptr;
    if (!weapon)
        engine::LogError("WeaponSelection: no weapon " + std::to_string(id) + " among " +
                         std::to_string(weapons.size()) + ": the display stays as it is");
    return weapon;
}

void WeaponSelection::ShowWeapon(int id, bool shown) const {
    if (const WeaponModel* weapon = Weapon(id)) weapon->Object().SetActive(shown);
    // Tested against the frames separately, since a valid weapon id need not have a frame.
    if (id >= 0 && static_cast<std::size_t>(id) < frames.size())
        SetShown(frames[static_cast<std::size_t>(id)], "frames", shown);
}

void WeaponSelection::ShowStats(const WeaponModel& weapon) const {
    SetFill(ammo, weapon.ammoValue);
    SetFill(accuracy, weapon.accuracyValue);
    SetFill(hitEffect, weapon.hitEffectValue);
}

void WeaponSelection::ShowOwned(bool owned) const {
    SetShown(buyBtn, "buyBtn", !owned);
    SetShown(selectBtn, "selectBtn", owned);
    SetShown(priceTag, "priceTag", !owned);
}

void WeaponSelection::ShowBalance(CurrencyController& coins) const {
    SetText(totalEarning, "totalEarning", "$" + std::to_string(coins.Coins()));
}

// The base table is handed over too, as it holds the Open and Close operations of View.
const engine::OperationTable WeaponSelection::kOperations{
    {
        engine::Operation<&WeaponSelection::CheckWeapon_LockUnlock>(
            "CheckWeapon_LockUnlock",
            {engine::LogLevel::Error, "WeaponSelection: CheckWeapon_LockUnlock needs a weapon id"}),
        engine::Operation<&WeaponSelection::BuyBtn>("BuyBtn"),
        engine::Operation<&WeaponSelection::SelectBtn>("SelectBtn"),
        engine::Operation<&WeaponSelection::BackBtn>("BackBtn"),
        engine::Operation<&WeaponSelection::SetWeapons>("SetWeapons"),
    },
    &View::kOperations};
