// Keeps its object (a camera rig) where another object stands, every frame; its own rotation is
// left alone. Knows the engine only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

class MoveCameraToCharacter : public engine::ComponentOf<MoveCameraToCharacter> {
public:
    engine::Ref<engine::SceneObject> Target; // the object to follow

    // Says once when there is nothing to follow.
    void OnStarted() override;
    void OnFrame() override;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(Target); }
};
