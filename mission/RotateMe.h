// Spins its object about its own axes at fixed speeds, on game time, so a paused game holds it
// still. Knows the engine only.
#pragma once

#include "platform/engine/Component.h"

class RotateMe : public engine::ComponentOf<RotateMe> {
public:
    float speedX = 0; // degrees per second about the object's own x axis
    float speedY = 0;
    float speedZ = 0;

    void OnFrame() override;
};
