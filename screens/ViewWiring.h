// What the two scenes' view controllers share: the scene's controller found by its object's
// name (and found again once the cached one is destroyed), and a view field that the scene may
// have left unset read with an error naming the controller and the field.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Ref.h"
#include "screens/View.h"

#include <string>
#include <string_view>

// The controller on the active object named `objectName`; null when there is none (or no engine
// runs).
template <class Controller>
Controller* FoundByName(engine::Ref<Controller>& cache, std::string_view objectName) {
    if (cache.Get() == nullptr) {
        engine::Engine* running = engine::Engine::CurrentOrNull();
        engine::SceneObject* object = running ? running->FindObject(objectName) : nullptr;
        cache = object ? object->Get<Controller>() : nullptr;
    }
    return cache.Get();
}

inline View* Wired(const engine::Ref<View>& view, std::string_view controller,
                   std::string_view field) {
    View* found = view.Get();
    if (!found)
        engine::LogError(std::string(controller) + ": the view '" + std::string(field) +
                         "' is not set");
    return found;
}
