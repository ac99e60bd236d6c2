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

bool PlayerStarved::CallOperation(std::string_view name,
                                  const engine::OperationArgument& argument) {
    if (name != "Die") return Component::CallOperation(name, argument);
    Die();
    return true;
}
