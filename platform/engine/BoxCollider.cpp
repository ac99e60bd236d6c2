// World bounds of a turned box and its registration with the running engine's physics while it
// is enabled. Knows nothing of bodies or queries.
#include "platform/engine/BoxCollider.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace engine {

void BoxCollider::WorldBounds(Vector3& min, Vector3& max) const {
    const SceneObject& object = Object();
    const Quaternion rotation = object.Rotation();
    const Vector3 middle = object.Position() + rotation.Rotate(center);
    const Vector3 half{std::abs(size.x) * 0.5f, std::abs(size.y) * 0.5f, std::abs(size.z) * 0.5f};
    // Each world axis gathers the reach of the three turned half-axes along it.
    const Vector3 ax = rotation.Rotate({half.x, 0, 0});
    const Vector3 ay = rotation.Rotate({0, half.y, 0});
    const Vector3 az = rotation.Rotate({0, 0, half.z});
    const Vector3 reach{std::abs(ax.x) + std::abs(ay.x) + std::abs(az.x),
                        std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y),
                        std::abs(ax.z) + std::abs(ay.z) + std::abs(az.z)};
    min = middle - reach;
    max = middle + reach;
}

void BoxCollider::OnEnabled() {
    if (size.x < 0 || size.y < 0 || size.z < 0)
        LogWarning("box collider on '" + Object().Name() +
                   "' has a negative size; its magnitude is used");
    Host().Physics().Register(*this);
}

void BoxCollider::OnDisabled() {
    Host().Physics().Unregister(*this);
}

} // namespace engine
