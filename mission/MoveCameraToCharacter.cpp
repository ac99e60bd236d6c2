// The missing target is reported when the component starts, not every frame.
#include "mission/MoveCameraToCharacter.h"

#include "platform/engine/Log.h"

void MoveCameraToCharacter::OnStarted() {
    if (!Target)
        engine::LogWarning("MoveCameraToCharacter on '" + Object().Name() +
                           "': no 'Target' to follow");
}

void MoveCameraToCharacter::OnFrame() {
    if (const engine::SceneObject* followed = Target.Get())
        Object().SetPosition(followed->Position());
}
