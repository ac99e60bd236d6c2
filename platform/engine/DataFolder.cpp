// Finding and creating the player's data folder (preferences, saves, the debug log), following
// the usual per-user data location unless the player or a test points elsewhere.
#include "platform/engine/DataFolder.h"

#include "platform/engine/Log.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr const char* kGameFolder = "fps-missions";

std::filesystem::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir) {
        return found->pw_dir;
    }
    LogWarning("data folder: no home folder known; keeping data under the current folder");
    return ".";
}

} // namespace

std::filesystem::path ResolveDataFolder(const std::optional<std::filesystem::path>& override) {
    if (override && !override->empty()) return *override;
    if (const char* folder = std::getenv("FPS_MISSIONS_DATA_DIR"); folder && *folder) {
        return folder;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kGameFolder;
    }
    return HomeFolder() / ".local" / "share" / kGameFolder;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    LogError("data folder " + folder.string() + " could not be created: " +
             (error ? error.message() : std::string("something else is in the way")));
    return false;
}

} // namespace engine
