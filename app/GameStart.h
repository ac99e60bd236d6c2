// What every run of the game does around its engine: the configuration shipped beside the
// program, then the app services from it and the data folder, the log sinks and the first
// scene. Shared by the program and the crash test's child, so the child plays the real start.
#pragma once

#include "app/LogTail.h"
#include "platform/engine/Engine.h"

#include <filesystem>

// The configuration file beside the running program (`argv0`'s folder when /proc is not there).
std::filesystem::path ShippedConfigurationFile(const char* argv0);

// Sets the app services (data folder, package id, version text), adds the log sinks (warnings to
// stderr, everything to the data folder's log file and to the tail the state tree reads),
// registers the game's scenes and loads the first. Returns the tail.
LogTail& StartGame(engine::Engine& game, const std::filesystem::path& dataFolder);
