// Arms a climbing trigger: whatever collider enters this object's trigger volume switches the
// climbing box elsewhere in the scene on, for good. Knows the engine's colliders only.
#pragma once

#include "platform/engine/BoxCollider.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class EdgeClimbTriggerActivate : public engine::ComponentOf<EdgeClimbTriggerActivate> {
public:
    engine::Ref<engine::BoxCollider> triggerToActivate;

    void OnTriggerContact(engine::SceneObject& other) override;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(triggerToActivate); }
};
