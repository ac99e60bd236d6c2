// Where the game keeps its per-user files: the --data-dir option, else the FPS_MISSIONS_DATA_DIR
// environment variable, else $XDG_DATA_HOME/fps-missions, else ~/.local/share/fps-missions.
#pragma once

#include "platform/engine/FileSystem.h"

#include <filesystem>
#include <optional>

namespace engine {

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override);

// Creates the folder (and parents) if missing, each new one made durable in its parent; false
// with a log line when it cannot.
bool EnsureFolder(FileSystem& files, const std::filesystem::path& folder);
bool EnsureFolder(const std::filesystem::path& folder);

} // namespace engine
