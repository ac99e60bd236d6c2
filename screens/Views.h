// The identifiers by which screens ask the scene's view controller to show or hide a view.
// Values are fixed: scene content passes them to the controllers as integer arguments.
#pragma once

#include "platform/engine/OperationArgument.h"

#include <cstdint>
#include <optional>
#include <string_view>

enum class Views : std::int32_t {
    MainMenu = 0,
    LevelSelection = 1,
    GameOver = 2,
    Settings = 3,
    Weapons = 4,
    pause = 5,
    Revive = 6,
};

// The identifier carried by an integer argument; none (with a log line) for any other kind.
// An integer no member has passes through: each controller ignores what it does not serve.
std::optional<Views> ViewsFromArgument(const engine::OperationArgument& argument,
                                       std::string_view operation);
// "OpenView" and "CloseView" with an identifier argument, run on the scene's view controller;
// false for any other operation.
template <typename Controller>
bool CallViewOperation(Controller& controller, std::string_view name,
                       const engine::OperationArgument& argument) {
    if (name != "OpenView" && name != "CloseView") return false;
    if (const std::optional<Views> view = ViewsFromArgument(argument, name)) {
        if (name == "OpenView") {
            controller.OpenView(*view);
        } else {
            controller.CloseView(*view);
        }
    }
    return true;
}
