// The disk's own file operations for the store: open without waiting on a special file, and
// retry what a signal interrupts.
#pragma once

#include "platform/engine/FileSystem.h"

namespace engine {

class DiskFileSystem final : public FileSystem {
public:
    std::unique_ptr<Output> Create(const std::filesystem::path& file,
                                   std::error_code& error) override;
    ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) override;
    FileKind Kind(const std::filesystem::path& path) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& file) override;
    std::vector<std::string> List(const std::filesystem::path& folder) override;
    std::error_code MakeFolder(const std::filesystem::path& folder) override;
    std::error_code SyncFolder(const std::filesystem::path& folder) override;
};

} // namespace engine
