// The preference store: typed entries read from memory, changes tracked so the frame loop only
// writes the file when something changed, and a failing disk reported once, not every frame.
#include "platform/engine/PreferenceStore.h"

#include "platform/engine/Log.h"

#include <bit>
#include <type_traits>
#include <utility>

namespace engine {

namespace {

// Floats compare by their bits, so -0 over 0 is a change and NaN never is.
bool SameValue(const StoreValue& a, const StoreValue& b) {
    // Differing kinds are settled first; std::get below would throw if the second value held no
    // float.
    if (a.index() != b.index()) return false;
    if (const float* number = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*number) ==
               std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The kinds as the file names them.
std::string_view KindName(const StoreValue& value) {
    constexpr std::string_view kNames[] = {"int", "float", "text"};
    // The names are picked by variant index, so their order must follow the alternatives of
    // StoreValue.
    return kNames[value.index()];
}

// Must use the same words as KindName, as both end up in one warning.
template <typename T>
constexpr std::string_view kKind = std::is_same_v<T, std::int32_t> ? "int"
                                   : std::is_same_v<T, float>      ? "float"
                                                                   : "text";

} // namespace

// Null means either that the key is absent or that it holds another kind. The getters answer both
// with the caller's default, and the held entry stays as it is.
template <typename T>
const T* PreferenceStore::Find(std::string_view key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const T* value = std::get_if<T>(&it->second);
    if (!value) Mistyped(key, it->second, kKind<T>, "reads");
    return value;
}

void PreferenceStore::Mistyped(std::string_view key, const StoreValue& held,
                               std::string_view wanted, std::string_view use) const {
    // Set before the once-per-key check, because Save clears the flag: a later mismatch on a key
    // already reported must still ask for a copy. A read alone does not make the store dirty, so
    // the copy waits for a save that has changes.
    if (file_) keepAside_ = true;
    if (!mistyped_.emplace(key).second) return;
    LogWarning("preferences: \"" + std::string(key) + "\" is held as " +
               std::string(KindName(held)) + " but the game " + std::string(use) + " it as " +
               std::string(wanted) +
               (file_ ? "; the file is copied aside before it is next written" : ""));
}

PreferenceStore::PreferenceStore(std::unique_ptr<StoreFile> file) : file_(std::move(file)) {
    if (file_) entries_ = file_->Load();
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* value = Find<std::int32_t>(key);
    return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string PreferenceStore::GetText(std::string_view key, std::string_view defaultValue) const {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool PreferenceStore::Has(std::string_view key) const {
    return entries_.find(key) != entries_.end();
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    Put(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

void PreferenceStore::SetText(std::string_view key, std::string_view value) {
    Put(key, std::string(value));
}

// Deleting an absent key changes nothing and causes no write. The key of a removed entry is noted
// as unsaved, since the file still holds it.
void PreferenceStore::Delete(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    unsaved_.emplace(key);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (entries_.empty()) return;
    // The keys are collected before the clear, which would lose them.
    for (const auto& entry : entries_)
        unsaved_.insert(entry.first);
    entries_.clear();
    dirty_ = true;
}

bool PreferenceStore::Save() {
    if (!dirty_) return true;
    if (!file_) {
        // A store without a file has nowhere to write, so the changes count as saved.
        dirty_ = false;
        return true;
    }
    // The copy has to be taken before Write replaces what the file holds.
    if (std::exchange(keepAside_, false)) file_->KeepAsideCopy("mistyped");
    // The watcher hears false before the write and true only after a successful one; a failed
    // write leaves the first call without its second.
    if (writeWatcher_) writeWatcher_(entries_, false);
    std::string error;
    if (!file_->Write(entries_, error)) {
        // Only the first of a run of failures is logged. The store stays dirty, so the next call
        // tries again, and the first success resets the flag and is logged as a recovery.
        if (!std::exchange(lastSaveFailed_, true)) {
            LogError("preferences: could not save " + file_->Path().string() + " (" + error +
                     "); keeping the changes and trying again");
        }
        return false;
    }
    dirty_ = false;
    unsaved_.clear();
    if (writeWatcher_) writeWatcher_(entries_, true);
    if (std::exchange(lastSaveFailed_, false)) {
        LogInfo("preferences: saved " + file_->Path().string() + " again after failing");
    }
    return true;
}

// All setters end here. A refused value leaves the previous entry in place and the store no
// dirtier than before.
void PreferenceStore::Put(std::string_view key, StoreValue value) {
    if (!StoreFile::IsStorable(key, value)) {
        LogWarning("preferences: refused a value for \"" + std::string(key) +
                   "\": keys and text must be UTF-8 and floats finite");
        return;
    }
    if (const auto it = entries_.find(key); it != entries_.end()) {
        // Setting a value that is already held causes no write. The comparison is with memory, not
        // with the file, so going from 3 to 4 and back to 3 before a save still leaves the store
        // dirty.
        if (SameValue(it->second, value)) return;
        // Must precede the assignment, as the warning names the kind still held. The new value
        // then replaces the old one, kind included.
        if (it->second.index() != value.index())
            Mistyped(key, it->second, KindName(value), "writes");
        it->second = std::move(value);
    } else {
        entries_.emplace(std::string(key), std::move(value));
    }
    unsaved_.emplace(key);
    dirty_ = true;
}

// True only when something was logged. A store without a file has nothing to lose on quitting and
// stays quiet.
bool PreferenceStore::ReportUnsaved() const {
    if (!dirty_ || !file_ || unsaved_.empty()) return false;
    std::string keys;
    for (const std::string& key : unsaved_)
        keys += (keys.empty() ? "" : ", ") + key;
    LogError("preferences: quitting with changes that " + file_->Path().string() +
             " does not hold: " + keys);
    return true;
}

} // namespace engine
