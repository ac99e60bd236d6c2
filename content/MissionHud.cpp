#include "content/MissionHud.h"

#include "content/CanvasLayout.h"
#include "content/Theme.h"
#include "content/UiStyle.h"
#include "mission/MoveCameraToCharacter.h"
#include "platform/kit/Crosshair.h"
#include "platform/kit/MiniMap.h"
#include "platform/kit/Player.h"
#include "platform/kit/WeaponHud.h"
#include "platform/kit/WeaponInventory.h"

#include <string>

namespace content {

namespace {

using engine::SceneObject;
using P = HudPlaces;

constexpr engine::Color kPanel{0.04f, 0.05f, 0.07f, 0.55f};
constexpr engine::Color kTrack{0.1f, 0.1f, 0.1f, 0.85f};
constexpr engine::Color kHealth = theme::kGauge;
constexpr engine::Color kAmmo = theme::kHighlight;
constexpr engine::Color kReload = theme::kHighlight;

engine::TextLabel& Text(SceneObject& parent, std::string name, engine::UiRect rect, float size,
                        engine::TextAlign align, engine::Color color = {1, 1, 1, 1}) {
    auto& label = parent.AddChild(std::move(name)).Add<engine::TextLabel>();
    label.rect = rect;
    label.fontSize = size;
    label.align = align;
    label.color = color;
    label.drawOrder = 1;
    return label;
}

} // namespace

void HealthPanel(SceneObject& hud, kit::Player& player) {
    SceneObject& panel = hud.AddChild("HealthPanel");
    Image(panel, CanvasAt(P::kHealthX, P::kHealthY, P::kHealthWidth, P::kPanelHeight), kPanel);
    SceneObject& track = panel.AddChild("HealthTrack");
    Image(track, InParent(0.4f, 0.5f, 240, 20), kTrack);
    player.healthBar = Image(track.AddChild("HealthBar"), FillParent(), kHealth, 1);
    player.healthText =
        Text(panel, "HealthText", InParent(0.86f, 0.5f, 80, 50), 34, engine::TextAlign::Centre);
}

void WeaponPanel(SceneObject& hud, kit::WeaponInventory& inventory) {
    // The read-out sits on an object of its own, so hiding the reload indicator does not switch
    // off the component that has to show it again.
    auto& readOut = hud.AddChild("WeaponHud").Add<kit::WeaponHud>();
    readOut.inventory = inventory;
    SceneObject& panel = hud.AddChild("WeaponPanel");
    Image(panel, CanvasAt(640, P::kMargin + P::kPanelHeight / 2, P::kWeaponWidth, P::kPanelHeight),
          kPanel);
    readOut.weaponName =
        Text(panel, "WeaponName", InParent(0.3f, 0.5f, 210, 40), 24, engine::TextAlign::Centre);
    readOut.ammoText = Text(panel, "AmmoText", InParent(0.78f, 0.5f, 150, 50), 34,
                            engine::TextAlign::Centre, kAmmo);
    SceneObject& reload = hud.AddChild("ReloadIndicator");
    Image(reload, CanvasAt(640, 290, 180, 12), kTrack);
    readOut.reloadBar = Image(reload.AddChild("ReloadBar"), FillParent(), kReload, 1);
    // A fraction above 1 lies outside the parent: 2.6 times the height of 12 is about 31 above the
    // bar's lower edge, which leaves the caption over the bar.
    Text(reload, "ReloadText", InParent(0.5f, 2.6f, 200, 30), 22, engine::TextAlign::Centre,
         kReload)
        .text = "Reloading";
    readOut.reloadIndicator = reload;
    reload.SetActive(false);
}

SceneObject& CrosshairWidget(SceneObject& hud, kit::WeaponInventory& inventory) {
    SceneObject& object = hud.AddChild("Crosshair");
    auto& crosshair = object.Add<kit::Crosshair>();
    // Room for the widest opening; drawn clear, only the arms show.
    const float reach = 2 * (crosshair.gap + crosshair.maxOpening + crosshair.length);
    Image(object, CanvasAt(640, 360, reach, reach), {1, 1, 1, 0});
    crosshair.inventory = inventory;
    // The arms start as single points in the centre; their real size and place are left to the
    // crosshair, which holds them by index.
    for (int i = 0; i < 4; ++i)
        crosshair.arms[static_cast<std::size_t>(i)] =
            Image(object.AddChild("Arm" + std::to_string(i)), InParent(0.5f, 0.5f, 1, 1),
                  {1, 1, 1, 0.9f}, 1);
    Image(object.AddChild("Dot"), InParent(0.5f, 0.5f, 3, 3), {1, 1, 1, 0.9f}, 1);
    return object;
}

SceneObject& MapWidget(SceneObject& hud, SceneObject& camera, float top) {
    SceneObject& map = hud.AddChild("Map");
    map.Add<kit::MiniMap>().camera = camera;
    Image(map,
          CanvasAt(kCanvasWidth - P::kMargin - P::kMapSize / 2, top - P::kMapSize / 2, P::kMapSize,
                   P::kMapSize),
          {0.08f, 0.1f, 0.08f, 0.75f});
    return map;
}

SceneObject& MapCamera(engine::SceneBuild& build, SceneObject& player) {
    SceneObject& view = build.Object("MapCamera");
    // Pitched 90 degrees to look straight down. The camera is a separate object and not the
    // player's child, so it follows through Target.
    view.SetRotation(engine::Quaternion::Euler(90, 0, 0));
    view.Add<MoveCameraToCharacter>().Target = player;
    return view;
}

} // namespace content
