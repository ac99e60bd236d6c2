// A body the fixed step moves: velocity, mass, gravity on or off, and forces gathered during the
// step. Forces act on the centre of mass only: a force at a point moves the body as if applied
// at its centre (no spin), which is all the floating crates need.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

namespace engine {

class RigidBody : public ComponentOf<RigidBody> {
public:
    float mass = 1; // kilograms, above 0
    bool useGravity = true;
    bool isKinematic = false; // moved by code only; forces and gravity leave it alone
    float drag = 0;           // fraction of the velocity lost per second
    Vector3 velocity;         // metres per second

    // Adds a force (newtons) for the coming fixed step.
    void AddForce(Vector3 force) { accumulatedForce_ += force; }
    void AddForceAtPosition(Vector3 force, Vector3 /*worldPoint*/) { AddForce(force); }
    Vector3 AccumulatedForce() const { return accumulatedForce_; }

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class Physics;
    Vector3 accumulatedForce_;
    bool reportedBadMass_ = false; // a mass of 0 or less is logged once
};

} // namespace engine
