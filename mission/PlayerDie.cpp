// The outcome is written straight into the store's own text entry. The wait counts game time
// and ends with the component's object.
#include "mission/PlayerDie.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
constexpr double kOfferAfterSeconds = 2.0;
} // namespace

void PlayerDie::OnStarted() {
    const engine::SceneObject* carrier = gm.Get();
    gManager = carrier ? carrier->Get<GameManager>() : nullptr;
}

void PlayerDie::Die() {
    Host().Store().SetText("GameOver", "LevelFailed");
    StartRoutine(gameOver());
}

engine::Routine PlayerDie::gameOver() {
    co_await engine::WaitSeconds{kOfferAfterSeconds};
    if (GameManager* mission = gManager.Get()) {
        mission->OnPlayerDie();
    } else {
        engine::LogWarning("PlayerDie on '" + Object().Name() +
                           "': 'gm' carries no GameManager; no revive is offered");
    }
}

const engine::OperationTable PlayerDie::kOperations{{
    engine::Operation<&PlayerDie::Die>("Die"),
}};

void PlayerDie::RemapRefs(const engine::RefMap& map) {
    map.Remap(gm);
    map.Remap(gManager);
}
