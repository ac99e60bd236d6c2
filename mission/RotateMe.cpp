// Turned by this frame's game time: nothing at time scale 0.
#include "mission/RotateMe.h"

#include "platform/engine/Engine.h"

void RotateMe::OnFrame() {
    const float t = Host().Time().Delta();
    Object().RotateLocal({speedX * t, speedY * t, speedZ * t});
}
