// Shots are counted from the weapon's own tally, so shots fired between two frames all open
// the crosshair, and a weapon change starts from the new weapon's tally without a jump.
#include "platform/kit/Crosshair.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace kit {

void Crosshair::OnStarted() {
    LayOut();
}

// Opens for new shots first, then settles, then lays out, so a shot shows in the same frame,
// already reduced by that frame's settling.
void Crosshair::OnFrame() {
    const WeaponInventory* held = inventory.Get();
    const Weapon* weapon = held ? held->Current() : nullptr;
    const int shots = weapon ? weapon->ShotsFired() : 0;
    const int slot = held ? held->CurrentSlot() : WeaponInventory::kNone;
    // With 7 units a shot, three shots from rest open 21 and a fourth stops at the cap of 22. A
    // changed slot adds nothing; its tally only becomes the new baseline below.
    if (slot == slotSeen_ && shots > shotsSeen_)
        opening_ =
            std::min(maxOpening, opening_ + openPerShot * static_cast<float>(shots - shotsSeen_));
    slotSeen_ = slot;
    shotsSeen_ = shots;
    const float dt = Host().Time().Delta();
    // Closes at a constant rate, 22 / 0.6 or about 37 units a second by default, so a half-open
    // crosshair needs half of settleSeconds.
    if (dt > 0 && settleSeconds > 0)
        opening_ = std::max(0.0f, opening_ - maxOpening * dt / settleSeconds);
    LayOut();
}

void Crosshair::RemapRefs(const engine::RefMap& map) {
    map.Remap(inventory);
    for (engine::Ref<engine::ImageWidget>& arm : arms)
        map.Remap(arm);
}

// Works outwards from the centre: at rest the left arm spans x -18 to -6 and y -1.5 to 1.5. The
// spans follow the order of arms, and an unset arm is skipped.
void Crosshair::LayOut() {
    const float inner = gap + opening_;
    const float outer = inner + length;
    const float half = thickness / 2;
    struct Span {
        float x0, y0, x1, y1;
    };
    const Span spans[4] = {{-outer, -half, -inner, half},
                           {inner, -half, outer, half},
                           {-half, -outer, half, -inner},
                           {-half, inner, half, outer}};
    for (int i = 0; i < 4; ++i) {
        engine::ImageWidget* arm = arms[static_cast<std::size_t>(i)].Get();
        if (!arm) continue;
        arm->rect.anchorMin = arm->rect.anchorMax = {0.5f, 0.5f};
        arm->rect.offsetMin = {spans[i].x0, spans[i].y0};
        arm->rect.offsetMax = {spans[i].x1, spans[i].y1};
    }
}

} // namespace kit
