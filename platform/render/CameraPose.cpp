// The camera rule over the world's hierarchy, in the order it is stored.
#include "platform/render/CameraPose.h"

#include "platform/engine/Engine.h"

namespace render {

namespace {

const engine::SceneObject* FindCamera(const engine::SceneObject& object) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return nullptr; // hides its subtree
    if (object.Name() == CameraPose::kCameraName || object.CompareTag(CameraPose::kCameraTag))
        return &object;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (const engine::SceneObject* found = FindCamera(object.Child(i))) return found;
    return nullptr;
}

} // namespace

CameraPose CameraPose::Choose(const engine::Engine& world) {
    for (std::size_t i = 0; i < world.RootCount(); ++i)
        if (const engine::SceneObject* camera = FindCamera(world.RootAt(i)))
            return {camera->Position(), camera->Rotation(), true};
    return {};
}

} // namespace render
