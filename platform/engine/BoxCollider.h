// A box that blocks movement, stops hitscan rays, or (as a trigger) reports what enters it. The
// box is centred at `center` in its object's axes and turns with the object. Enabling and
// disabling the component switches it on and off.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class BoxCollider : public ComponentOf<BoxCollider> {
public:
    Vector3 center;
    Vector3 size{1, 1, 1}; // metres along the object's own axes
    bool isTrigger = false;

    // The smallest world-axis box around the turned box.
    void WorldBounds(Vector3& min, Vector3& max) const;

    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace engine
