// The game's reads of its stored numbers. A damaged or hand-edited file may hold a text that
// is no number under a key the game reads at every start: such an entry counts as absent (the
// caller's default), with one error line naming the key, so the game plays on. The text stays
// in the file until the game writes that key again.
#pragma once

#include <cstdint>
#include <string_view>

std::int32_t StoredIntOrDefault(std::string_view key, std::int32_t defaultValue);
bool StoredBoolOrDefault(std::string_view key, bool defaultValue);
