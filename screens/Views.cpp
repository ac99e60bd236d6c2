// Reading a view identifier from a scene binding's argument.
#include "screens/Views.h"

#include "platform/engine/Log.h"

#include <string>
#include <variant>

std::optional<Views> ViewsFromArgument(const engine::OperationArgument& argument,
                                       std::string_view operation) {
    // Any integer is accepted: 42 becomes a Views value that matches no case. Only an argument of
    // another type yields nullopt.
    if (const int* value = std::get_if<int>(&argument)) return static_cast<Views>(*value);
    engine::LogError(std::string(operation) + ": the argument is not a view identifier");
    return std::nullopt;
}
