// The state tree that scripts read with expect and dump, and --dump-state prints: the scene,
// the views, the visible buttons, the labels, the stored entries, time, the player, the enemies,
// the music and the last log lines. Reads the running game; changes nothing.
#pragma once

#include "app/LogTail.h"
#include "platform/engine/Engine.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

nlohmann::json CaptureState(engine::Engine& engine, const LogTail& log);

// The value at a dotted path ("store.Coins", "buttons.PlayBtn", "log.0"); none when absent.
std::optional<nlohmann::json> StateAt(const nlohmann::json& state, std::string_view path);

// A value as a script writes it: text without quotes, true/false, numbers as printed.
std::string ScriptText(const nlohmann::json& value);

// True when `expected` (script text) matches the value; numbers compare by value.
bool ScriptValueMatches(const nlohmann::json& value, std::string_view expected);
