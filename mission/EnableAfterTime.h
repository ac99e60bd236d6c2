// A delayed reveal: each time its object is shown, another object is shown three seconds of
// game time later. Nothing hides that object again. Knows the engine only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <string_view>

class EnableAfterTime : public engine::ComponentOf<EnableAfterTime> {
public:
    engine::Ref<engine::SceneObject> obj; // the object to show

    void OnEnabled() override;
    // Shows `obj`.
    void ActivateAfterTime();
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(obj); }
};
