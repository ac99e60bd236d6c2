// The weapons of the shop, in shop order: the index is the weapon id (the kit's inventory slot
// is id + 1). Prices in coins; the three stats are the shop's bar fills, 0..1.
#pragma once

#include <array>
#include <string_view>

namespace content {

struct WeaponEntry {
    std::string_view name;
    int price;
    float ammoValue;
    float accuracyValue;
    float hitEffectValue;
};

inline constexpr std::array<WeaponEntry, 4> kWeaponCatalog{{
    {"Submachine gun", 0, 0.9f, 0.45f, 0.3f},
    {"Shotgun", 300, 0.35f, 0.3f, 0.75f},
    {"Assault rifle", 600, 0.7f, 0.65f, 0.55f},
    {"Sniper rifle", 1200, 0.2f, 0.95f, 1.0f},
}};

} // namespace content
