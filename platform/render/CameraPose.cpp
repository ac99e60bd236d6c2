// The camera rule over the world's hierarchy, in the order it is stored.
#include "platform/render/CameraPose.h"

#include "platform/engine/Engine.h"

namespace render {

namespace {

// `hiddenToo`: a hidden camera counts as well (a hidden object still hides its subtree from
// the first walk).
const engine::SceneObject* FindCamera(const engine::SceneObject& object, bool hiddenToo) {
    if (object.IsDestroyed()) return nullptr;
    if (!hiddenToo && !object.ActiveInHierarchy()) return nullptr;
    if (object.Name() == CameraPose::kCameraName || object.CompareTag(CameraPose::kCameraTag))
        return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const engine::SceneObject* found = FindCamera(object.Child(i), hiddenToo)) return found;
    return nullptr;
}

} // namespace

// A fallen player's camera is hidden with him: the view stays where he fell through the
// offer and the result, rather than jumping to the default view.
CameraPose CameraPose::Choose(const engine::Engine& world) {
    for (const bool hiddenToo : {false, true})
        for (std::size_t i = 0; i < world.RootCount(); ++i)
            if (const engine::SceneObject* camera = FindCamera(world.RootAt(i), hiddenToo))
                return {camera->Position(), camera->Rotation(), true};
    return {};
}

} // namespace render
