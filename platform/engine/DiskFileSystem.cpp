/*
 * Carries out file operations through POSIX calls and reports failures as error codes or as a read
 * status with a text. Writing goes through an output that owns its descriptor: Create opens and
 * checks the file, then the caller writes, syncs and closes it. Reading takes the whole file in
 * one call, up to a size limit. Both examine the opened descriptor rather than the path, so the
 * file checked is the file used. Syncing a file does not cover its folder entry, so a rename or a
 * new folder needs SyncFolder on the parent as well.
 */
#include "platform/engine/DiskFileSystem.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Must be called straight after the failing call, as any later one may overwrite errno. Create
// stores the result before its return closes the descriptor for the same reason.
std::error_code LastError() {
    return std::error_code(errno, std::generic_category());
}

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Owns one open file descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        // A negative number stands for a failed open as well as for a descriptor already closed.
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now so a failing close is seen; Linux frees the descriptor even on EINTR.
    std::error_code Close() {
        if (fd_ < 0) return std::make_error_code(std::errc::bad_file_descriptor);
        // The number is given up before the result is known, so the destructor cannot close it
        // again, even after a failure, when another open may already have reused it.
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 || errno == EINTR ? std::error_code() : LastError();
    }

private:
    int fd_;
};

std::error_code SyncFd(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return LastError();
    }
    return {};
}

class DiskOutput final : public FileSystem::Output {
public:
    explicit DiskOutput(int fd) : fd_(fd) {}

    std::error_code Write(std::string_view bytes) override {
        // One write may take only part of the bytes: if 4 of 10 are accepted, the next turn offers
        // the other 6. Empty input succeeds without a call.
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_.Get(), bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return LastError();
            }
            // No progress and no error: going on would repeat the same call forever.
            if (written == 0) return std::make_error_code(std::errc::io_error);
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        return {};
    }
    std::error_code Sync() override { return SyncFd(fd_.Get()); }
    std::error_code Close() override { return fd_.Close(); }

private:
    Fd fd_;
};

} // namespace

std::unique_ptr<FileSystem::Output> DiskFileSystem::Create(const std::filesystem::path& file,
                                                           std::error_code& error) {
    // Without O_NONBLOCK a pipe at this name would hold the game until something read it.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = LastError();
        return nullptr;
    }
    // The output owns the descriptor from here on, so each early return below closes it.
    auto output = std::make_unique<DiskOutput>(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = LastError();
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = std::make_error_code(std::errc::invalid_argument);
        return nullptr;
    }
    // Back to blocking writes, so a full pipe of the kernel never reads as a short write.
    const int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and just
    // the one bit is cleared.
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = LastError();
        return nullptr;
    }
    error.clear();
    return output;
}

FileSystem::ReadResult DiskFileSystem::Read(const std::filesystem::path& file,
                                            std::size_t maxBytes) {
    ReadResult result;
    using Status = ReadResult::Status;
    // A pipe at this name would hold the game inside open without O_NONBLOCK.
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it:
        // missing, not an error.
        if (errno == ENOENT || errno == ENOTDIR) {
            result.status = Status::Missing;
            return result;
        }
        result.error = "cannot open: " + ErrnoText(errno);
        return result;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        result.error = "cannot look at it: " + ErrnoText(errno);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.status = Status::NotRegular;
        return result;
    }
    // The sign is tested before the cast, which would turn a negative size into a huge one. A file
    // of exactly maxBytes is accepted.
    if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        result.status = Status::TooLarge;
        return result;
    }
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot read: " + ErrnoText(errno);
            return result;
        }
        if (got == 0) break;
        result.bytes.append(chunk, static_cast<std::size_t>(got));
        // The file may grow while it is read.
        if (result.bytes.size() > maxBytes) {
            // Drops the partial content so that it cannot be taken for the file. At most one chunk
            // beyond the limit has been read by now.
            result.bytes.clear();
            result.status = Status::TooLarge;
            return result;
        }
    }
    result.status = Status::Ok;
    return result;
}

FileKind DiskFileSystem::Kind(const std::filesystem::path& path) {
    struct stat info {};
    // stat follows links, so a link counts as what it points to and a dangling one as Missing, as
    // does any other failure.
    if (::stat(path.c_str(), &info) != 0) return FileKind::Missing;
    if (S_ISREG(info.st_mode)) return FileKind::Regular;
    if (S_ISDIR(info.st_mode)) return FileKind::Folder;
    return FileKind::Other;
}

std::error_code DiskFileSystem::Rename(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code() : LastError();
}

std::error_code DiskFileSystem::Remove(const std::filesystem::path& file) {
    return ::unlink(file.c_str()) == 0 ? std::error_code() : LastError();
}

std::vector<std::string> DiskFileSystem::List(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The deleter closes the listing on every way out and is not run for null. A folder that
    // cannot be opened gives the same empty list as an empty one.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing) return names;
    for (;;) {
        // readdir returns null both at the end and on an error; only errno tells them apart, so it
        // is cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(listing.get());
        if (!entry) break;
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    if (errno != 0) names.clear(); // a listing cut short is no listing
    return names;
}

std::error_code DiskFileSystem::MakeFolder(const std::filesystem::path& folder) {
    // Makes the last folder of the path only: a missing parent or an existing folder comes back as
    // an error.
    return ::mkdir(folder.c_str(), 0755) == 0 ? std::error_code() : LastError();
}

std::error_code DiskFileSystem::SyncFolder(const std::filesystem::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() < 0) return LastError();
    return SyncFd(fd.Get());
}

} // namespace engine
