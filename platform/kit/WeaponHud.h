// The HUD's read-out of the weapon in hand: its name, the rounds in the magazine over the spare
// rounds, and the reload bar shown while a reload runs, filled by its progress. Refreshed each
// frame from the player's inventory; depends on the engine's widgets and the kit's weapons.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/WeaponInventory.h"

#include <string>

namespace kit {

class WeaponHud : public engine::ComponentOf<WeaponHud> {
public:
    engine::Ref<WeaponInventory> inventory;
    engine::Ref<engine::TextLabel> weaponName;
    engine::Ref<engine::TextLabel> ammoText;
    engine::Ref<engine::SceneObject> reloadIndicator; // shown only while a reload runs
    engine::Ref<engine::ImageWidget> reloadBar;       // filled by the reload's progress

    // "30 / 120"; a blade, which never runs dry, shows "--".
    static std::string AmmoLine(const Weapon& weapon);

    void OnStarted() override { Refresh(); }
    void OnFrame() override { Refresh(); }
    void RemapRefs(const engine::RefMap& map) override;

private:
    void Refresh();
};

} // namespace kit
