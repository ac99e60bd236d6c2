// The shop data of one weapon, on the shop object that displays it; the values are scene
// content.
#pragma once

#include "platform/engine/Component.h"

class WeaponModel : public engine::ComponentOf<WeaponModel> {
public:
    int price = 0;               // in coins
    float ammoValue = 0.0f;      // ammunition bar fill, 0 to 1
    float accuracyValue = 0.0f;  // accuracy bar fill, 0 to 1
    float hitEffectValue = 0.0f; // damage bar fill, 0 to 1
};
