// Turned by this frame's game time: nothing at time scale 0.
#include "mission/RotateMe.h"

#include "platform/engine/Engine.h"

void RotateMe::OnFrame() {
    const float t = engine::Engine::Current().Time().Delta();
    Object().RotateLocal({speedX * t, speedY * t, speedZ * t});
}
