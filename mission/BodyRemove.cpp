// A scene without a two-mode mission has no overlay to hide; the body goes all the same.
#include "mission/BodyRemove.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kRemoveAfterSeconds = 4.0;
} // namespace

void BodyRemove::OnStarted() {
    engine::Engine& running = Host();
    gm = running.FindFirst<GameManager>();
    if (GameManager* mission = gm.Get()) {
        if (engine::SceneObject* overlay = mission->painfade.Get()) {
            overlay->SetActive(false);
        } else {
            engine::LogWarning("BodyRemove on '" + Object().Name() +
                               "': the GameManager has no 'painfade' overlay to hide");
        }
    }
    CallLater("RemoveB", kRemoveAfterSeconds);
}

void BodyRemove::RemoveB() {
    Host().Destroy(Object());
}

const engine::OperationTable BodyRemove::kOperations{{
    engine::Operation<&BodyRemove::RemoveB>("RemoveB"),
}};
