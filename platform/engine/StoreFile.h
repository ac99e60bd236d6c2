// The preference store's file: one JSON document in the data folder, written durably
// (temporary file, flush to disk, atomic rename, folder flush), so a crash leaves either the
// previous or the new entries. The file a save replaces is kept beside it as the last good copy.
// A file that cannot be read or parsed is set aside under a new name with a clear log line and
// the store starts from the last good copy, or empty: never a crash, never a silent loss.
#pragma once

#include "platform/engine/DiskFileSystem.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

using StoreValue = std::variant<std::int32_t, float, std::string>;

struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};
using StoreEntries = std::unordered_map<std::string, StoreValue, StoreKeyHash, std::equal_to<>>;

class StoreFile {
public:
    // `path` is the store file itself, e.g. <data folder>/preferences.json, reached through
    // `files` (the disk unless a test gives its own).
    explicit StoreFile(std::filesystem::path path,
                       std::shared_ptr<FileSystem> files = std::make_shared<DiskFileSystem>());

    // Reads the entries, falling back to the last good copy or to none, as described above.
    StoreEntries Load();
    // Writes the entries durably. False with the reason in `error` when the file could not be
    // written; the file on disk then still holds the entries of the last successful write. The
    // caller logs it, so a write that fails every frame is reported once, not every frame.
    bool Write(const StoreEntries& entries, std::string& error);

    // Keeps a durable copy of the file as it is now under a new name beside it
    // (<name>.<why>-<local time>), before a write replaces what it holds; logs where.
    void KeepAsideCopy(std::string_view why);

    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& LastGoodPath() const { return lastGoodPath_; }

    // Whether an entry has a form in the document: key and text in UTF-8, floats finite.
    static bool IsStorable(std::string_view key, const StoreValue& value);
    // The document text for a set of entries (leaving out any that are not storable), and the
    // entries of a document text; Parse returns false, leaving `out` as it was, for anything
    // that is not a well-formed store document.
    static std::string Serialize(const StoreEntries& entries);
    static bool Parse(std::string_view text, StoreEntries& out, std::string& error);

private:
    enum class Outcome { Loaded, Missing, Bad };
    Outcome LoadCopy(const std::filesystem::path& path, StoreEntries& out, std::string& bytes);
    bool WriteDurably(const std::filesystem::path& path, std::string_view bytes,
                      std::string& error);
    bool SyncFolder(std::string& error);
    void RemoveStale(const std::filesystem::path& path);
    std::string AsideName(const std::filesystem::path& path, std::string_view why);
    bool SetAside(const std::filesystem::path& path, const std::string& reason);
    void KeepLastGood();
    void MakeLastGood(std::string_view bytes);

    std::shared_ptr<FileSystem> files_;
    std::filesystem::path path_;
    std::filesystem::path tmpPath_;
    std::filesystem::path lastGoodPath_;
    std::filesystem::path lastGoodTmpPath_;
    std::filesystem::path folder_;
    // A bad file that could not be set aside must never become the last good copy.
    bool currentIsBad_ = false;
    bool lastGoodFailed_ = false;
};

} // namespace engine
