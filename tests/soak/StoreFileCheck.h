// Reads the store's file back into a fresh store and compares it with the entries the running
// game holds, so a change that never reached the disk shows up. Knows the engine's store and
// its file only.
#pragma once

#include "platform/engine/StoreFile.h"

#include <filesystem>
#include <string>

class StoreFileCheck {
public:
    // Empty when the file reloads to exactly `running`; else one line per differing key.
    static std::string Differences(const engine::StoreEntries& running,
                                   const std::filesystem::path& file);
};
