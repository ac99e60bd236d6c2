/*
 * Models a disk in memory so that a test can ask what might be left on it after a power cut. Names
 * and bytes are kept apart: a name points to an inode, and each of the two has a current state and
 * a durable one. Operations change the current state at once and queue name changes, while the
 * flushes move state over to the durable side. AfterPowerCut combines the name tables that could
 * have survived with the contents each unflushed file could have, and returns the distinct images.
 */
#include "tests/support/ModelDisk.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <utility>

namespace testing_support {

namespace {

// Above this many unflushed changes in one folder only their first ones (in order) are tried,
// not every mix, or the images would grow past counting.
constexpr std::size_t kMixedChanges = 6;
// Random cuts tried for each unflushed file; equal results are merged later, so fewer may remain.
constexpr int kTearsPerFile = 6;

// Gives each path one spelling, since the tables are searched by text: "/a/b/../c/" becomes
// "/a/c". The root keeps its slash. The real disk is not consulted.
std::string Key(const std::filesystem::path& path) {
    if (!path.is_absolute()) throw std::invalid_argument("model disk paths are absolute");
    std::string key = path.lexically_normal().string();
    while (key.size() > 1 && key.back() == '/')
        key.pop_back();
    return key;
}

// Expects a result of Key. "/a/b" gives "/a", while "/a" gives "/", which is where walks up the
// tree stop.
std::string Parent(const std::string& key) {
    const std::size_t slash = key.rfind('/');
    return slash == 0 ? std::string("/") : key.substr(0, slash);
}

std::error_code Error(std::errc code) {
    return std::make_error_code(code);
}

} // namespace

// An open file. It holds the inode and not the name, so writes still reach the same bytes after a
// rename or removal; the path serves only to describe the operation. The disk must outlive it.
class ModelDisk::ModelOutput final : public Output {
public:
    ModelOutput(ModelDisk& disk, int inode, std::string path)
        : disk_(disk), inode_(inode), path_(std::move(path)) {}
    std::error_code Write(std::string_view bytes) override {
        // The callback runs before the change, so an image taken inside it shows the disk without
        // this write.
        disk_.Change("write " + path_);
        disk_.WriteTo(inode_, bytes);
        return {};
    }
    std::error_code Sync() override {
        disk_.Change("flush " + path_);
        disk_.SyncFile(inode_);
        return {};
    }
    // Closing flushes nothing: bytes that were not synced stay at risk.
    std::error_code Close() override { return {}; }

private:
    ModelDisk& disk_;
    int inode_;
    std::string path_;
};

// The starting image counts as fully flushed: current and durable bytes are equal and no change is
// pending.
ModelDisk::ModelDisk(Durability durability, const DiskImage& image, std::uint32_t seed)
    : durability_(durability), seed_(seed) {
    for (const std::string& folder : image.folders)
        now_[Key(folder)] = Node{true, -1};
    for (const auto& [path, bytes] : image.files) {
        now_[Key(path)] = Node{false, static_cast<int>(inodes_.size())};
        inodes_.push_back({bytes, bytes, false});
    }
    durable_ = now_;
}

void ModelDisk::Change(std::string_view operation) const {
    if (onChange_) onChange_(operation);
}

bool ModelDisk::IsFolder(const std::string& path) const {
    // The root is never in the table, so it is answered for here.
    if (path == "/") return true;
    const auto it = now_.find(path);
    return it != now_.end() && it->second.folder;
}

// The paths of one change are applied together, an empty node meaning removal. A rename is thus a
// single change, and no image shows half of it.
void ModelDisk::Apply(Names& names, const EntryChange& change) {
    for (const auto& [path, node] : change.paths) {
        if (node) {
            names[path] = *node;
        } else {
            names.erase(path);
        }
    }
}

// The change is visible to readers at once, but it reaches the durable names only through a flush.
void ModelDisk::Record(EntryChange change) {
    ++operations_;
    Apply(now_, change);
    pending_.push_back(std::move(change));
}

// Bytes are always appended; an output has no position to move.
void ModelDisk::WriteTo(int inode, std::string_view bytes) {
    ++operations_;
    inodes_[static_cast<std::size_t>(inode)].now.append(bytes);
    inodes_[static_cast<std::size_t>(inode)].dirty = true;
}

// With the ordered journal, flushing one file commits all names and bytes on the disk. Otherwise
// only this file's bytes become durable, and a newly created name can still be lost until its
// folder is flushed.
void ModelDisk::SyncFile(int inode) {
    ++operations_;
    if (durability_ == Durability::OrderedJournal) return CommitEverything();
    Inode& file = inodes_[static_cast<std::size_t>(inode)];
    file.durable = file.now;
    file.dirty = false;
}

void ModelDisk::CommitEverything() {
    durable_ = now_;
    pending_.clear();
    for (Inode& file : inodes_) {
        file.durable = file.now;
        file.dirty = false;
    }
}

DiskImage ModelDisk::Now() const {
    DiskImage image;
    for (const auto& [path, node] : now_) {
        if (node.folder) {
            image.folders.insert(path);
        } else {
            image.files[path] = inodes_[static_cast<std::size_t>(node.inode)].now;
        }
    }
    return image;
}

std::vector<ModelDisk::Names> ModelDisk::EntriesAfterPowerCut() const {
    std::vector<Names> results;
    if (durability_ == Durability::OrderedJournal) {
        // The journal keeps changes in order, so a cut leaves a leading part of them: three
        // pending changes give four tables, from none applied to all three.
        Names names = durable_;
        results.push_back(names);
        for (const EntryChange& change : pending_) {
            Apply(names, change);
            results.push_back(names);
        }
        return results;
    }
    // Each folder's unflushed changes on their own: any mix of them, in their order.
    std::map<std::string, std::vector<std::size_t>> byFolder;
    for (std::size_t i = 0; i < pending_.size(); ++i)
        byFolder[pending_[i].folder].push_back(i);
    // Starts with a single choice that applies nothing; each folder then multiplies the list by
    // its own possibilities.
    std::vector<std::vector<bool>> choices{std::vector<bool>(pending_.size(), false)};
    for (const auto& [folder, changes] : byFolder) {
        std::vector<std::vector<bool>> next;
        const bool mix = changes.size() <= kMixedChanges;
        // Three changes give 8 mixes. Seven are above the limit and give 8 leading parts instead
        // of 128 mixes. With both folders pending, that makes 64 choices.
        const std::size_t count = mix ? std::size_t{1} << changes.size() : changes.size() + 1;
        for (const std::vector<bool>& before : choices) {
            for (std::size_t pick = 0; pick < count; ++pick) {
                std::vector<bool> chosen = before;
                // In a mix, bit j of pick decides on change j: pick 5 is binary 101 and takes the
                // first and third. Otherwise pick is how many changes are taken from the front.
                for (std::size_t j = 0; j < changes.size(); ++j)
                    chosen[changes[j]] = mix ? ((pick >> j) & 1) != 0 : j < pick;
                next.push_back(std::move(chosen));
            }
        }
        choices = std::move(next);
    }
    for (const std::vector<bool>& chosen : choices) {
        Names names = durable_;
        // Chosen changes are applied in their original order across folders, so the later of two
        // changes to one name wins.
        for (std::size_t i = 0; i < pending_.size(); ++i)
            if (chosen[i]) Apply(names, pending_[i]);
        results.push_back(std::move(names));
    }
    return results;
}

std::vector<DiskImage> ModelDisk::AfterPowerCut() const {
    // The seed depends on the number of operations so far, so a repeated run draws the same cuts,
    // and another point in the run can draw different ones.
    std::mt19937 random(seed_ ^ static_cast<std::uint32_t>(operations_ * 2654435761u));
    // A set, because different choices often lead to the same image.
    std::set<DiskImage> images;
    for (const Names& names : EntriesAfterPowerCut()) {
        // A name whose folder did not survive is gone with it.
        const auto reachable = [&](const std::string& path) {
            // Each folder above the path must have survived: for "/a/b/c" both "/a/b" and "/a" are
            // looked up.
            for (std::string at = Parent(path); at != "/"; at = Parent(at)) {
                const auto it = names.find(at);
                if (it == names.end() || !it->second.folder) return false;
            }
            return true;
        };
        DiskImage base;
        std::vector<std::pair<std::string, std::vector<std::string>>> unsettled;
        for (const auto& [path, node] : names) {
            if (!reachable(path)) continue;
            if (node.folder) {
                base.folders.insert(path);
                continue;
            }
            const Inode& file = inodes_[static_cast<std::size_t>(node.inode)];
            if (!file.dirty) {
                base.files[path] = file.durable;
                continue;
            }
            // An unflushed file may hold its old bytes, all the new ones, or zeros at the new
            // length, as when the size reached the disk but the data did not.
            std::vector<std::string> outcomes = {file.durable, file.now,
                                                 std::string(file.now.size(), '\0')};
            // A cut keeps 0 to size - 1 bytes, so 10 bytes leave 0 to 9. An empty file is skipped,
            // as the remainder by zero would be undefined.
            for (int tear = 0; tear < kTearsPerFile && !file.now.empty(); ++tear)
                outcomes.push_back(file.now.substr(0, random() % file.now.size()));
            // Sorted first because unique only drops equal neighbours. Each duplicate would
            // multiply the images below.
            std::sort(outcomes.begin(), outcomes.end());
            outcomes.erase(std::unique(outcomes.begin(), outcomes.end()), outcomes.end());
            unsettled.emplace_back(path, std::move(outcomes));
        }
        // Builds each combination of the files' outcomes: two files with 3 and 4 outcomes give 12
        // images for this one table of names.
        std::vector<DiskImage> built{base};
        for (const auto& [path, outcomes] : unsettled) {
            std::vector<DiskImage> next;
            for (const DiskImage& image : built) {
                for (const std::string& bytes : outcomes) {
                    DiskImage with = image;
                    with.files[path] = bytes;
                    next.push_back(std::move(with));
                }
            }
            built = std::move(next);
        }
        images.insert(built.begin(), built.end());
    }
    return {images.begin(), images.end()};
}

std::unique_ptr<engine::FileSystem::Output> ModelDisk::Create(const std::filesystem::path& file,
                                                              std::error_code& error) {
    const std::string path = Key(file);
    if (!IsFolder(Parent(path))) {
        error = Error(std::errc::no_such_file_or_directory);
        return nullptr;
    }
    const auto it = now_.find(path);
    if (it != now_.end() && it->second.folder) {
        error = Error(std::errc::is_a_directory);
        return nullptr;
    }
    error.clear();
    Change("create " + path);
    // An existing file is emptied in place and keeps its inode and name, so no name change is
    // queued. Its durable bytes stay, and a cut before the flush can bring the old contents back.
    if (it != now_.end()) {
        ++operations_;
        Inode& existing = inodes_[static_cast<std::size_t>(it->second.inode)];
        existing.now.clear();
        existing.dirty = true;
        return std::make_unique<ModelOutput>(*this, it->second.inode, path);
    }
    // The new inode's index is the list's size before the push. Inodes are never removed, so
    // indexes held by outputs and by the durable names stay valid.
    const int inode = static_cast<int>(inodes_.size());
    inodes_.push_back({});
    Record({Parent(path), {{path, Node{false, inode}}}});
    return std::make_unique<ModelOutput>(*this, inode, path);
}

// Returns the current bytes, flushed or not. A file of exactly maxBytes is still read; one byte
// more is too large.
engine::FileSystem::ReadResult ModelDisk::Read(const std::filesystem::path& file,
                                               std::size_t maxBytes) {
    using Status = ReadResult::Status;
    ReadResult result;
    const auto it = now_.find(Key(file));
    if (it == now_.end()) {
        result.status = Status::Missing;
    } else if (it->second.folder) {
        result.status = Status::NotRegular;
    } else if (inodes_[static_cast<std::size_t>(it->second.inode)].now.size() > maxBytes) {
        result.status = Status::TooLarge;
    } else {
        result.status = Status::Ok;
        result.bytes = inodes_[static_cast<std::size_t>(it->second.inode)].now;
    }
    return result;
}

engine::FileKind ModelDisk::Kind(const std::filesystem::path& path) {
    const std::string key = Key(path);
    if (IsFolder(key)) return engine::FileKind::Folder;
    return now_.contains(key) ? engine::FileKind::Regular : engine::FileKind::Missing;
}

std::error_code ModelDisk::Rename(const std::filesystem::path& from,
                                  const std::filesystem::path& to) {
    const std::string source = Key(from);
    const std::string target = Key(to);
    const auto it = now_.find(source);
    if (it == now_.end()) return Error(std::errc::no_such_file_or_directory);
    if (it->second.folder || IsFolder(target)) return Error(std::errc::operation_not_supported);
    // A change belongs to a single folder, whose flush makes it durable, so a move between folders
    // is refused.
    if (Parent(source) != Parent(target)) return Error(std::errc::cross_device_link);
    if (source == target) return {};
    Change("rename " + source + " to " + target);
    // The node is copied into the change before Record erases the source name. A replaced target
    // keeps its inode, so the durable names can still lead to its old bytes.
    Record({Parent(source), {{source, std::nullopt}, {target, it->second}}});
    return {};
}

std::error_code ModelDisk::Remove(const std::filesystem::path& file) {
    const std::string path = Key(file);
    const auto it = now_.find(path);
    if (it == now_.end()) return Error(std::errc::no_such_file_or_directory);
    if (it->second.folder) return Error(std::errc::is_a_directory);
    // Refused calls return before this point, so the callback hears only of operations that go
    // ahead.
    Change("remove " + path);
    Record({Parent(path), {{path, std::nullopt}}});
    return {};
}

std::vector<std::string> ModelDisk::List(const std::filesystem::path& folder) {
    const std::string key = Key(folder);
    // Length to cut from each path: for "/a" it is 3, which turns "/a/b" into "b". Only direct
    // children are listed, and an unknown folder gives an empty list.
    const std::size_t prefix = key == "/" ? 1 : key.size() + 1;
    std::vector<std::string> names;
    for (const auto& [path, node] : now_)
        if (Parent(path) == key) names.push_back(path.substr(prefix));
    return names;
}

std::error_code ModelDisk::MakeFolder(const std::filesystem::path& folder) {
    const std::string path = Key(folder);
    if (now_.contains(path) || path == "/") return Error(std::errc::file_exists);
    const std::string parent = Parent(path);
    if (!IsFolder(parent)) {
        // Tells a parent that exists as a file from one that does not exist.
        return now_.contains(parent) ? Error(std::errc::not_a_directory)
                                     : Error(std::errc::no_such_file_or_directory);
    }
    Change("make folder " + path);
    Record({parent, {{path, Node{true, -1}}}});
    return {};
}

// Outside the ordered journal this makes durable the names inside the folder, not the bytes of its
// files, which need their own Sync. The folder's own name belongs to its parent: after making
// "/a/b", it is "/a" that must be flushed.
std::error_code ModelDisk::SyncFolder(const std::filesystem::path& folder) {
    const std::string path = Key(folder);
    if (!IsFolder(path)) return Error(std::errc::no_such_file_or_directory);
    Change("flush folder " + path);
    ++operations_;
    if (durability_ == Durability::OrderedJournal) {
        CommitEverything();
        return {};
    }
    // Changes of other folders stay queued in their old order, on which EntriesAfterPowerCut
    // relies.
    std::vector<EntryChange> left;
    for (EntryChange& change : pending_) {
        if (change.folder == path) {
            Apply(durable_, change);
        } else {
            left.push_back(std::move(change));
        }
    }
    pending_ = std::move(left);
    return {};
}

} // namespace testing_support
