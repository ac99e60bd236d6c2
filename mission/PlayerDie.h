// Relays the shooter kit's hunger death: the kit's "Die" message to the player's object records
// the failed outcome at once and, two seconds of game time later, asks the two-mode mission
// controller to offer a revive. Knows the engine and GameManager only.
#pragma once

#include "mission/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/SceneObject.h"

#include <string_view>

class PlayerDie : public engine::ComponentOf<PlayerDie> {
public:
    engine::Ref<engine::SceneObject> gm; // the object that carries the mission controller
    engine::Ref<GameManager> gManager;   // its controller, looked up at start

    void OnStarted() override;
    // Reached by the message name only.
    void Die();
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    engine::Routine gameOver();
};
