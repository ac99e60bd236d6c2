/*
 * Maps the message "Die" through an operation table to a method that looks up the kit player on
 * its own object and hands it to KitHooks as damaged.
 */
#include "mission/PlayerStarved.h"

#include "mission/KitHooks.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/kit/Player.h"

void PlayerStarved::Die() {
    kit::Player* player = Object().Get<kit::Player>();
    if (!player) {
        engine::LogError("PlayerStarved on '" + Object().Name() + "': no kit player to fail");
        return;
    }
    KitHooks::PlayerDamaged(*player);
}

const engine::OperationTable PlayerStarved::kOperations{{
    engine::Operation<&PlayerStarved::Die>("Die"),
}};
