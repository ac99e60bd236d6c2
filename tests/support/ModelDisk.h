// A disk kept in memory that knows what of it is durable, for power-cut tests: what the game
// sees (Now) and every image a power cut at this moment may leave (AfterPowerCut). Unsynced file
// bytes may be dropped, kept, torn at a random point or zeroed; folder entries (made, renamed,
// removed) not yet made durable may be lost, under one of two durability rules.
#pragma once

#include "platform/engine/FileSystem.h"

#include <compare>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

enum class Durability {
    // A journal kept in order: any flush (file or folder) makes everything before it durable,
    // and of what came after, the changes of folders survive in order up to some point.
    OrderedJournal,
    // The least a disk promises: a file's bytes are durable once that file is flushed, a
    // folder's entries once that folder is flushed, and nothing else.
    WeakFolders,
};

// Folders and files with their bytes, by full path.
struct DiskImage {
    std::set<std::string> folders;
    std::map<std::string, std::string> files;
    auto operator<=>(const DiskImage&) const = default;
};

class ModelDisk final : public engine::FileSystem {
public:
    // A disk holding `image`, all of it durable; `seed` chooses the points files tear at.
    ModelDisk(Durability durability, const DiskImage& image, std::uint32_t seed = 1);

    // Called before each operation that changes the disk, with its description: a power cut
    // may fall there.
    void OnChange(std::function<void(std::string_view operation)> hook) {
        onChange_ = std::move(hook);
    }

    DiskImage Now() const;
    // Every different image a power cut at this moment may leave.
    std::vector<DiskImage> AfterPowerCut() const;

    std::unique_ptr<Output> Create(const std::filesystem::path& file,
                                   std::error_code& error) override;
    ReadResult Read(const std::filesystem::path& file, std::size_t maxBytes) override;
    engine::FileKind Kind(const std::filesystem::path& path) override;
    std::error_code Rename(const std::filesystem::path& from,
                           const std::filesystem::path& to) override;
    std::error_code Remove(const std::filesystem::path& file) override;
    std::vector<std::string> List(const std::filesystem::path& folder) override;
    std::error_code MakeFolder(const std::filesystem::path& folder) override;
    std::error_code SyncFolder(const std::filesystem::path& folder) override;

private:
    class ModelOutput;
    struct Node {
        bool folder = false;
        int inode = -1;
        auto operator<=>(const Node&) const = default;
    };
    using Names = std::map<std::string, Node>;
    // One change of a folder's entries: each path set to a node, or removed.
    struct EntryChange {
        std::string folder;
        std::vector<std::pair<std::string, std::optional<Node>>> paths;
    };
    struct Inode {
        std::string now;
        std::string durable;
        bool dirty = false;
    };

    void Change(std::string_view operation) const;
    void Record(EntryChange change);
    void WriteTo(int inode, std::string_view bytes);
    void SyncFile(int inode);
    void CommitEverything();
    bool IsFolder(const std::string& path) const;
    static void Apply(Names& names, const EntryChange& change);
    std::vector<Names> EntriesAfterPowerCut() const;

    Durability durability_;
    std::uint32_t seed_;
    Names now_;
    Names durable_;
    std::vector<EntryChange> pending_;
    std::vector<Inode> inodes_;
    std::uint64_t operations_ = 0;
    std::function<void(std::string_view)> onChange_;
};

} // namespace testing_support
