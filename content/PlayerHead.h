// The head on a mission's player body: the view the mouse turns, the main camera it carries,
// and the hands holding the standard arsenal with their sound source. Both mission scenes give
// their player this one head, so the kit finds camera, look and weapons alike in each.
#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/kit/WeaponInventory.h"

namespace content {

// Puts the head on `body` and returns the weapons the hands hold.
kit::WeaponInventory& PlayerHead(engine::SceneObject& body);

} // namespace content
