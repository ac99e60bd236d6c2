// The kit's map view: on the HUD object whose widget is the map's square, it names the camera
// the map is seen from (straight down, north up) and how much ground the square covers. The
// front end draws from it what stands between floorHeight and ceilingHeight (walls, crates,
// containers), the player with his heading and the live enemies. Data only.
#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

namespace kit {

class MiniMap : public engine::ComponentOf<MiniMap> {
public:
    engine::Ref<engine::SceneObject> camera; // over the ground; empty: over the first player
    float metresAcross = 100;                // ground covered by the square's width
    float floorHeight = 0.3f;   // world heights a solid must reach into to be drawn: the floor
    float ceilingHeight = 3.0f; // and the pipes overhead are left out
    engine::Color wallColor{0.75f, 0.75f, 0.7f, 0.95f};
    engine::Color playerColor{1.0f, 0.85f, 0.2f, 1.0f};
    engine::Color enemyColor{0.95f, 0.15f, 0.1f, 1.0f};

    void RemapRefs(const engine::RefMap& map) override { map.Remap(camera); }
};

} // namespace kit
