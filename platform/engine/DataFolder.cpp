// Finding and creating the player's data folder (preferences, saves, the debug log), following
// the usual per-user data location unless the player or a test points elsewhere.
#include "platform/engine/DataFolder.h"

#include "platform/engine/DiskFileSystem.h"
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
    // sysconf gives -1 when the system names no limit, and 16384 is used then. The strings of
    // entry point into this buffer, so the path is copied out before it goes.
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry; only a null found tells the two apart.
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
    // A relative value is passed over as if unset, and so is an empty one, since an empty path is
    // not absolute.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / kGameFolder;
    }
    return HomeFolder() / ".local" / "share" / kGameFolder;
}

bool EnsureFolder(FileSystem& files, const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    // Climbs towards the root and notes what is missing, deepest first. With only /home/u/.local
    // present, /home/u/.local/share/fps-missions gives fps-missions, then share; the loop below
    // runs backwards, so share is made first. A relative path ends the climb with an empty parent.
    for (std::filesystem::path at = folder.lexically_normal();
         !at.empty() && files.Kind(at) == FileKind::Missing; at = at.parent_path()) {
        if (at.filename().empty()) at = at.parent_path(); // a trailing slash
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    std::error_code error;
    for (auto it = missing.rbegin(); it != missing.rend() && !error; ++it) {
        const std::filesystem::path parent =
            it->has_parent_path() ? it->parent_path() : std::filesystem::path(".");
        // A power cut takes a new folder, and all saved in it, until its parent is flushed.
        error = files.MakeFolder(*it);
        // Another process may have made the folder since the climb; that counts as success, and
        // the parent is still flushed.
        if (error == std::errc::file_exists && files.Kind(*it) == FileKind::Folder) error.clear();
        if (!error) error = files.SyncFolder(parent);
    }
    // Having no error can also mean that nothing was missing because a plain file has this name,
    // so the kind decides.
    if (!error && files.Kind(folder) == FileKind::Folder) return true;
    LogError("data folder " + folder.string() + " could not be created: " +
             (error ? error.message() : std::string("something else is in the way")));
    return false;
}

bool EnsureFolder(const std::filesystem::path& folder) {
    DiskFileSystem disk;
    return EnsureFolder(disk, folder);
}

} // namespace engine
