// The lift is a plain force, so a heavier crate rides lower. A float height of 0 or less (the
// default) would divide by zero and fling the crate away, so it lifts nothing and says so once.
#include "mission/Floater.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RigidBody.h"

#include <cmath>
#include <string>

void Floater::OnFixedStep() {
    engine::SceneObject& self = Object();
    engine::RigidBody* body = self.Get<engine::RigidBody>();
    if (!body) {
        if (!reportedNoBody_)
            engine::LogWarning("Floater on '" + self.Name() + "': no rigid body to keep afloat");
        reportedNoBody_ = true;
        return;
    }
    if (!(floatHeight > 0) || !std::isfinite(floatHeight)) {
        if (!reportedBadHeight_)
            engine::LogWarning("Floater on '" + self.Name() + "': floatHeight " +
                               std::to_string(floatHeight) + " must be above 0; no lift");
        reportedBadHeight_ = true;
        return;
    }
    const engine::Vector3 lift = self.Position() + self.Rotation().Rotate(buoyancyCentreOffset);
    const float forceFactor = 1.0f - (lift.y - waterLevel) / floatHeight;
    if (forceFactor <= 0) return; // the lift point is floatHeight or more above the water
    const engine::Vector3 gravity = Host().Physics().gravity;
    body->AddForceAtPosition(-gravity * (forceFactor - body->velocity.y * bounceDamp), lift);
}
