// The key-value preference store: integer, float and text entries under text keys. Reads come
// from memory; every change marks the store dirty and the engine writes it out at the end of
// that frame (and at quit) through its file, if it has one. A store without a file is the
// in-memory store of tests, with the same interface.
#pragma once

#include "platform/engine/StoreFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

class PreferenceStore {
public:
    // A store kept in memory only.
    PreferenceStore() = default;
    // A store backed by a file: loads it now (setting aside a bad file, see StoreFile).
    explicit PreferenceStore(std::unique_ptr<StoreFile> file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // A get of an absent key, or of an entry held under another type, returns the default; the
    // second is logged once per key, and the file is copied aside before its next write, so a
    // value the game cannot read is never lost without a trace.
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetText(std::string_view key, std::string_view defaultValue = {}) const;
    bool Has(std::string_view key) const;

    // A set replaces the entry whatever type it had (logged and copied aside as above when the
    // type differs). A set that changes nothing leaves the store
    // clean. A value the file cannot hold (see StoreFile::IsStorable) is refused with a warning.
    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetText(std::string_view key, std::string_view value);
    void Delete(std::string_view key);
    void DeleteAll();

    const StoreEntries& Entries() const { return entries_; }
    bool IsDirty() const { return dirty_; }
    bool HasFile() const { return file_ != nullptr; }

    // Writes every entry out now when anything changed; true when the file holds the entries
    // (always true without a file). A failed write keeps the store dirty for the next try.
    bool Save();
    // Whether the last write of the file failed (the changes are kept for the next try).
    bool LastSaveFailed() const { return lastSaveFailed_; }
    // At quit: logs which changes the file does not hold, if any; true when there were some.
    bool ReportUnsaved() const;

    // Told of each write of the file, so a watcher outside the game can tell what the file
    // holds: with `written` false just before it (the file still holds the previous entries),
    // and with `written` true once the file holds these entries; a failed write gets no second
    // call.
    using WriteWatcher = std::function<void(const StoreEntries& entries, bool written)>;
    void SetWriteWatcher(WriteWatcher watcher) { writeWatcher_ = std::move(watcher); }

private:
    void Put(std::string_view key, StoreValue value);
    template <typename T>
    const T* Find(std::string_view key) const;
    void Mistyped(std::string_view key, const StoreValue& held, std::string_view wanted,
                  std::string_view use) const;

    StoreEntries entries_;
    std::set<std::string, std::less<>> unsaved_;
    mutable std::set<std::string, std::less<>> mistyped_;
    mutable bool keepAside_ = false;
    std::unique_ptr<StoreFile> file_;
    WriteWatcher writeWatcher_;
    bool dirty_ = false;
    bool lastSaveFailed_ = false;
};

} // namespace engine
