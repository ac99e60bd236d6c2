// The weapons' numbers, chosen so each has its use: the submachine gun fast and weak, the
// shotgun strong up close, the rifle between, the sniper rifle slow and nearly lethal.
#include "platform/kit/StandardArsenal.h"

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"

namespace kit {

namespace {

WeaponStats Make(const char* name, float damage, int pellets, float spread, float interval,
                 int magazine, float reload, float range, float force, bool melee) {
    WeaponStats s;
    s.name = name;
    s.damage = damage;
    s.pellets = pellets;
    s.spreadDegrees = spread;
    s.fireInterval = interval;
    s.magazineSize = magazine;
    s.spareRounds = magazine * 4; // four magazines in the pouches
    s.reloadSeconds = reload;
    s.range = range;
    s.bodyForce = force;
    s.melee = melee;
    return s;
}

} // namespace

WeaponStats StandardArsenal::ForSlot(int slot) {
    switch (slot) {
    case 1:
        return Make("Submachine gun", 12, 1, 1.5f, 0.08f, 30, 1.8f, 60, 60, false);
    case 2:
        return Make("Shotgun", 9, 8, 5.0f, 0.8f, 6, 2.5f, 25, 150, false);
    case 3:
        return Make("Assault rifle", 18, 1, 0.8f, 0.12f, 30, 2.2f, 120, 90, false);
    case 4:
        return Make("Sniper rifle", 90, 1, 0.0f, 1.25f, 5, 3.0f, 300, 250, false);
    default:
        return Make("Knife", 35, 1, 0.0f, 0.5f, 0, 0.0f, 2, 40, true);
    }
}

void StandardArsenal::Equip(engine::SceneObject& holder, WeaponInventory& inventory) {
    inventory.weapons.clear();
    // One source in the hands for every weapon; each has its own report and the reload, and
    // all share the sounds of a shot landing.
    engine::AudioSource* hands = holder.Get<engine::AudioSource>();
    if (!hands) hands = &holder.Add<engine::AudioSource>();
    const char* const reports[kSlotCount] = {"knife swish", "submachine gun shot", "shotgun shot",
                                             "rifle shot", "sniper shot"};
    const double lengths[kSlotCount] = {0.25, 0.6, 1.2, 0.7, 1.5};
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const WeaponStats stats = ForSlot(slot);
        engine::SceneObject& object = holder.AddChild(stats.name);
        Weapon& weapon = object.Add<Weapon>();
        weapon.stats = stats;
        weapon.haveWeapon = true;
        weapon.audio = *hands;
        weapon.fireSound = engine::AudioClip(reports[slot], lengths[slot]);
        if (stats.magazineSize > 0) weapon.reloadSound = engine::AudioClip("reload", 0.6);
        weapon.hitSound = engine::AudioClip("enemy hit", 0.25);
        weapon.impactSound = engine::AudioClip("wall impact", 0.3);
        inventory.weapons.emplace_back(object);
    }
}

} // namespace kit
