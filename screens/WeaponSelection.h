// The weapon screen and shop, view Weapons of the menu scene's controller: one weapon on display
// with its three stat bars, any weapon chosen by its thumbnail, locked ones bought with coins,
// and Select to start the mission with an owned weapon.
// Knows the long-lived objects, the controller's view identifiers, the loading road and the
// engine; no other view.
#pragma once

#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "screens/View.h"
#include "state/CurrencyController.h"
#include "state/WeaponModel.h"

#include <string_view>
#include <vector>

class WeaponSelection : public engine::ComponentOf<WeaponSelection, View> {
public:
    engine::Ref<engine::TextLabel> totalEarning; // "$1200"
    engine::Ref<engine::TextLabel> weaponPrice;  // "$ 1200"
    engine::Ref<engine::SceneObject> priceTag;
    int weaponNumber = 0; // the weapon on display
    engine::Ref<engine::SceneObject> buyBtn;
    engine::Ref<engine::SceneObject> selectBtn;
    engine::Ref<engine::ImageWidget> ammo;
    engine::Ref<engine::ImageWidget> accuracy;
    engine::Ref<engine::ImageWidget> hitEffect;
    std::vector<engine::Ref<WeaponModel>> weapons;        // index: weapon id
    std::vector<engine::Ref<engine::SceneObject>> frames; // parallel to weapons

    // Whenever shown: the current weapon on display, owned, with the coin balance.
    void OnEnabled() override;

    // The thumbnail of weapon `no`: puts it on display, with Buy for a locked one.
    void CheckWeapon_LockUnlock(int no);
    // Reachable only while the Buy button is interactable, that is while coins cover the price.
    void BuyBtn();
    void SelectBtn();
    void BackBtn();
    // Shows only the frame of the weapon on display.
    void SetWeapons();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    // The weapon with this id, or null (logged) when the shop has none.
    WeaponModel* Weapon(int id) const;
    // Shows or hides the weapon's object and its frame.
    void ShowWeapon(int id, bool shown) const;
    void ShowStats(const WeaponModel& weapon) const;
    // Buy and the price tag for a locked weapon, Select for an owned one.
    void ShowOwned(bool owned) const;
    void ShowBalance(CurrencyController& coins) const;
};
