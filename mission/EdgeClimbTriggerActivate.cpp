// Any collider counts, not only the player's: a crate pushed into the volume arms it too.
#include "mission/EdgeClimbTriggerActivate.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

void EdgeClimbTriggerActivate::OnTriggerContact(engine::SceneObject& /*other*/) {
    if (engine::BoxCollider* climb = triggerToActivate.Get()) {
        climb->SetEnabled(true);
    } else {
        engine::LogWarning("EdgeClimbTriggerActivate on '" + Object().Name() +
                           "': no 'triggerToActivate' to switch on");
    }
}
