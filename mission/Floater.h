// Keeps a physics body afloat: each fixed step it lifts the body at a point of its own against
// gravity, more the deeper that point lies below the water surface, damped by upward speed.
// Knows the engine's physics only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"

class Floater : public engine::ComponentOf<Floater> {
public:
    float waterLevel = 0;                 // world height of the water surface
    float floatHeight = 0;                // depth over which the lift grows to full; above 0
    engine::Vector3 buoyancyCentreOffset; // point of lift, in the object's own axes
    float bounceDamp = 0;                 // how much upward speed takes off the lift

    void OnFixedStep() override;

private:
    bool reportedNoBody_ = false;
    bool reportedBadHeight_ = false;
};
