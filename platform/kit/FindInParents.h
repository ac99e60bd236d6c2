// Finds the kit part that a scene object belongs to: the first component of a type on the object
// itself or on one of its parents (a weapon finds its player, a hit collider finds its enemy).
// Depends only on the engine's scene objects.
#pragma once

#include "platform/engine/SceneObject.h"

namespace kit {

template <class T>
T* FindInParents(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->Parent())
        if (T* found = o->Get<T>()) return found;
    return nullptr;
}

} // namespace kit
