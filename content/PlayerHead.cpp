/*
 * Hangs a chain of three objects under the body, each the parent of the next: view, camera,
 * weapons holder. Turning the view therefore carries the camera and the weapons with it.
 */
#include "content/PlayerHead.h"

#include "content/MissionSounds.h"
#include "platform/kit/MouseLook.h"
#include "platform/kit/StandardArsenal.h"
#include "platform/kit/ViewCamera.h"

namespace content {

kit::WeaponInventory& PlayerHead(engine::SceneObject& body) {
    engine::SceneObject& head = body.AddChild("View");
    head.SetLocalPosition({0, 1.6f, 0}); // eye height over the feet
    head.Add<kit::MouseLook>();
    engine::SceneObject& eye = head.AddChild("MainCamera");
    eye.SetTag("MainCamera");
    eye.Add<kit::ViewCamera>();
    engine::SceneObject& holder = eye.AddChild("WeaponsHolder");
    auto& inventory = holder.Add<kit::WeaponInventory>();
    kit::StandardArsenal::Equip(holder, inventory);
    EffectsSource(holder);
    // Lives on the holder, so a caller can reach that object through the inventory's Object().
    return inventory;
}

} // namespace content
