// The crosshair: four arms around the aim that open with each shot of the weapon in hand and
// close again over settleSeconds of game time, so a held trigger shows the spread growing.
// Lays its arms out inside its own widget (canvas units); the game sizes that to the screen.
// Depends on the engine's widgets and the kit's weapons.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/kit/WeaponInventory.h"

#include <array>

namespace kit {

class Crosshair : public engine::ComponentOf<Crosshair> {
public:
    engine::Ref<WeaponInventory> inventory;
    std::array<engine::Ref<engine::ImageWidget>, 4> arms; // left, right, below, above
    float gap = 6;     // canvas units from the aim to each arm, at rest
    float length = 12; // of each arm
    float thickness = 3;
    float openPerShot = 7; // canvas units a shot adds to the gap
    float maxOpening = 22;
    float settleSeconds = 0.6f; // from the widest back to rest

    // Canvas units the gap is opened by now.
    float Opening() const { return opening_; }

    void OnStarted() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override;

private:
    void LayOut();

    float opening_ = 0;
    int shotsSeen_ = 0;
    int slotSeen_ = WeaponInventory::kNone;
};

} // namespace kit
