// The HUD of both mission scenes, placed in one spot: the health panel (bar and number) at the
// upper left, clear of the thumb on the move stick, the weapon panel (name, magazine over spares)
// at the bottom centre with the reload bar under the aim, the crosshair, and the map at the upper
// right. Scene-building helpers only.
#pragma once

#include "content/Theme.h"
#include "content/UiStyle.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/SceneBuild.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"

namespace kit {
class Player;
class WeaponInventory;
} // namespace kit

namespace content {

// Where the HUD's parts stand on the reference canvas, so a check or a later layout can read
// them from one place.
struct HudPlaces {
    static constexpr float kMargin = theme::kMargin;
    static constexpr float kPanelHeight = 64;
    static constexpr float kHealthWidth = 340;
    static constexpr float kWeaponWidth = 380;
    static constexpr float kMapSize = 200;
    // The map's top edge: under the counters of the top right corner, or under a button there.
    static constexpr float kMapTop = 650;
    static constexpr float kMapTopUnderButton =
        kCanvasHeight - kMargin - kMinButtonSide - theme::kGap;
    // The health panel's centre, at the upper left.
    static constexpr float kHealthX = kMargin + kHealthWidth / 2;
    static constexpr float kHealthY = kCanvasHeight - kMargin - kPanelHeight / 2;
};

// The health bar over its dark track and the number beside it, filled in by the player.
void HealthPanel(engine::SceneObject& hud, kit::Player& player);
// The weapon's name, its rounds and the reload bar, kept up by the kit's weapon read-out.
void WeaponPanel(engine::SceneObject& hud, kit::WeaponInventory& inventory);
// "Crosshair": four arms opening as the weapon in hand fires.
engine::SceneObject& CrosshairWidget(engine::SceneObject& hud, kit::WeaponInventory& inventory);
// "Map": the square the map view is drawn in, at the upper right under `top`, seen from `camera`.
engine::SceneObject& MapWidget(engine::SceneObject& hud, engine::SceneObject& camera,
                               float top = HudPlaces::kMapTop);
// "MapCamera": the map's view, hung over `player` wherever he goes, looking straight down.
engine::SceneObject& MapCamera(engine::SceneBuild& build, engine::SceneObject& player);

} // namespace content
