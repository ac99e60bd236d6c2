// Every showing schedules its own reveal; two showings in quick succession reveal twice, and the
// second finds the object already shown.
#include "mission/EnableAfterTime.h"

#include "platform/engine/Log.h"

namespace {
constexpr double kRevealAfterSeconds = 3.0;
} // namespace

void EnableAfterTime::OnEnabled() {
    CallLater("ActivateAfterTime", kRevealAfterSeconds);
}

void EnableAfterTime::ActivateAfterTime() {
    if (engine::SceneObject* shown = obj.Get()) {
        shown->SetActive(true);
    } else {
        engine::LogWarning("EnableAfterTime on '" + Object().Name() + "': no 'obj' to show");
    }
}

const engine::OperationTable EnableAfterTime::kOperations{{
    engine::Operation<&EnableAfterTime::ActivateAfterTime>("ActivateAfterTime"),
}};
