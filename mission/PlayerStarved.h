// Answers the shooter kit's hunger death ("Die" to the player's object) in the gameplay scene
// the menus lead to: a starved player takes the road of a lethal hit (the mission failed, the
// revive offer open, the player hidden), not the kit's own death with no way on.
#pragma once

#include "platform/engine/Component.h"

class PlayerStarved : public engine::ComponentOf<PlayerStarved> {
public:
    // Reached by the message name only.
    void Die();

    // "Die".
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
