// The few file operations the preference store and the data folder use, behind one small
// interface: the disk's own (DiskFileSystem), or a test's model of what a power cut leaves.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

enum class FileKind { Missing, Regular, Folder, Other };

class FileSystem {
public:
    // A file open for writing; closed, if still open, when dropped.
    class Output {
    public:
        virtual ~Output() = default;
        virtual std::error_code Write(std::string_view bytes) = 0;
        // Flushes the file's bytes to the disk.
        virtual std::error_code Sync() = 0;
        virtual std::error_code Close() = 0;
    };

    struct ReadResult {
        enum class Status { Ok, Missing, NotRegular, TooLarge, Failed } status = Status::Failed;
        std::string bytes;
        std::string error; // for Failed: what went wrong, e.g. "cannot open: Permission denied"
    };

    virtual ~FileSystem() = default;

    // Creates the file, or empties it, for writing; never waits on a special file.
    virtual std::unique_ptr<Output> Create(const std::filesystem::path& file,
                                           std::error_code& error) = 0;
    // The bytes of a regular file of at most `maxBytes`; never waits on a special file.
    virtual ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) = 0;
    // What is at `path`, following links.
    virtual FileKind Kind(const std::filesystem::path& path) = 0;
    virtual std::error_code Rename(const std::filesystem::path& from,
                                   const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;
    // The names in a folder; empty when it cannot be read.
    virtual std::vector<std::string> List(const std::filesystem::path& folder) = 0;
    // One folder whose parent is there; an error when anything is already at `folder`.
    virtual std::error_code MakeFolder(const std::filesystem::path& folder) = 0;
    // Flushes the folder's entries (names made, renamed, removed in it) to the disk.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
};

} // namespace engine
