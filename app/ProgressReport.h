// Prints the stored progress as the running game reads it through its GameController.
#pragma once

#include <filesystem>
#include <ostream>

// False when no GameController runs.
bool PrintProgressReport(std::ostream& out, const std::filesystem::path& storePath);
