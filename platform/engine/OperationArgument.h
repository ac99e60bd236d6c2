// The one argument a named operation may take: none, an integer, a float or a text. Buttons
// carry it as scene content ("ON", a weapon id), delayed calls and messages pass none.
#pragma once

#include <string>
#include <variant>

namespace engine {

using OperationArgument = std::variant<std::monostate, int, float, std::string>;

} // namespace engine
