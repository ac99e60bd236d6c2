/*
 * Copies the state of the inventory's current weapon into the HUD widgets, once at start and then
 * every frame, skipping each widget whose reference is empty.
 */
#include "platform/kit/WeaponHud.h"

namespace kit {

std::string WeaponHud::AmmoLine(const Weapon& weapon) {
    if (weapon.stats.magazineSize <= 0) return "--";
    return std::to_string(weapon.AmmoInMagazine()) + " / " + std::to_string(weapon.SpareRounds());
}

void WeaponHud::RemapRefs(const engine::RefMap& map) {
    map.Remap(inventory);
    map.Remap(weaponName);
    map.Remap(ammoText);
    map.Remap(reloadIndicator);
    map.Remap(reloadBar);
}

// With no inventory or no current weapon, the texts go blank, the indicator hides and the bar
// empties.
void WeaponHud::Refresh() {
    const WeaponInventory* held = inventory.Get();
    const Weapon* weapon = held ? held->Current() : nullptr;
    if (engine::TextLabel* name = weaponName.Get()) name->text = weapon ? weapon->stats.name : "";
    if (engine::TextLabel* ammo = ammoText.Get()) ammo->text = weapon ? AmmoLine(*weapon) : "";
    const bool reloading = weapon && weapon->IsReloading();
    // SetActive is called only on a change, not every frame.
    if (engine::SceneObject* shown = reloadIndicator.Get();
        shown && shown->ActiveSelf() != reloading)
        shown->SetActive(reloading);
    if (engine::ImageWidget* bar = reloadBar.Get())
        bar->SetFillAmount(reloading ? weapon->ReloadProgress() : 0.0f);
}

} // namespace kit
