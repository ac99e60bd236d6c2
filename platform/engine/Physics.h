// Physics-lite: box colliders, rigid bodies, triggers and the queries the shooter kit needs.
// Deterministic and small: bodies integrate with the fixed step (semi-implicit Euler) and are
// pushed out of solid boxes along the shortest axis; triggers report a contact to the
// components of the trigger's object in the fixed step in which something starts to overlap.
// Colliders and bodies register themselves while enabled on shown objects.
#pragma once

#include "platform/engine/Ref.h"
#include "platform/engine/Vector3.h"

#include <optional>
#include <vector>

namespace engine {

class BoxCollider;
class RigidBody;
class SceneObject;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
};

class Physics {
public:
    Vector3 gravity{0, -9.81f, 0}; // metres per second squared

    // One fixed step of `seconds`: integrate the bodies, resolve them against solid boxes, then
    // report trigger entries. Run by the engine after the fixed-step hooks.
    void Step(float seconds);

    // The nearest solid (non-trigger) box the ray meets within `maxDistance`, skipping boxes on
    // `ignore` and its children. Boxes are tested as turned; a box the ray starts inside is not
    // hit. A zero direction hits nothing (logged).
    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      const SceneObject* ignore = nullptr) const;
    // Solid boxes whose bounds overlap the world-axis box. Here, in MoveBox and in the step, a
    // turned box counts as its world bounds (BoxCollider::WorldBounds); touching is no overlap.
    std::vector<BoxCollider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                         const SceneObject* ignore = nullptr) const;
    // Moves a world-axis box of `halfExtents` centred at `center` by `delta`, sliding along solid
    // boxes instead of entering them (one axis at a time); returns the new centre. `grounded`
    // is set when a downward move was stopped.
    Vector3 MoveBox(Vector3 center, Vector3 halfExtents, Vector3 delta, bool& grounded,
                    const SceneObject* ignore = nullptr) const;

    void Register(BoxCollider& collider);
    void Unregister(BoxCollider& collider);
    void Register(RigidBody& body);
    void Unregister(RigidBody& body);
    std::size_t ColliderCount() const { return colliders_.size(); }

private:
    struct Contact {
        HandleId trigger;
        HandleId other;
        friend bool operator==(const Contact&, const Contact&) = default;
    };
    void Integrate(RigidBody& body, float seconds);
    void ReportTriggers();

    std::vector<Ref<BoxCollider>> colliders_;
    std::vector<Ref<RigidBody>> bodies_;
    std::vector<Contact> contacts_; // overlaps seen in the last step
};

} // namespace engine
