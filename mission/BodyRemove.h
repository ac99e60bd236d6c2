// Clears away a dead body: when it first runs it hides the two-mode mission's pain overlay,
// and four seconds of game time later it removes its own object. Knows the engine and the
// mission controller's overlay field only.
#pragma once

#include "mission/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

class BodyRemove : public engine::ComponentOf<BodyRemove> {
public:
    engine::Ref<GameManager> gm; // found by the component itself

    void OnStarted() override;
    // Removes the body's object.
    void RemoveB();
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
