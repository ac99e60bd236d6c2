/*
 * Picks the scratch root, empties named folders under it and performs the plain synced write that
 * store saves are compared with. BareDurableWrite creates no directories, so the target's folder
 * must already exist, as FreshFolder leaves it.
 */
#include "bench/DurableWrite.h"

#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

fs::path ScratchRoot() {
    // A variable set to an empty string counts as unset.
    if (const char* chosen = std::getenv("FPS_BENCH_SCRATCH"); chosen && *chosen) return chosen;
    return FPS_BENCH_SCRATCH_DIR;
}

fs::path FreshFolder(const char* name) {
    const fs::path folder = ScratchRoot() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

std::string BareDurableWrite(const fs::path& path, const std::string& bytes) {
    const std::string tmpPath = path.string() + ".tmp";
    const int fd = ::open(tmpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "open";
    const bool written =
        ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // Synced before the rename, so a crash cannot leave the final name on contents that had not
    // reached the disk.
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !synced || !closed) return "write";
    if (::rename(tmpPath.c_str(), path.c_str()) != 0) return "rename";
    const int dir = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0 || ::fsync(dir) != 0 || ::close(dir) != 0) return "folder";
    return "";
}

} // namespace bench
