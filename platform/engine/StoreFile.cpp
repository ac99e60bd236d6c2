// The preference file on the disk: the durable write with the last good copy kept beside it, and
// the load that sets a bad file aside instead of losing or crashing on it.
#include "platform/engine/StoreFile.h"

#include "platform/engine/Log.h"

#include <ctime>
#include <unordered_set>
#include <utility>

namespace engine {

namespace {

// Far beyond any real preference file; a bigger one is damage, not preferences.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

std::string TooLargeText() {
    return "larger than " + std::to_string(kMaxFileBytes) + " bytes";
}

} // namespace

StoreFile::StoreFile(std::filesystem::path path, std::shared_ptr<FileSystem> files)
    : files_(std::move(files)), path_(std::move(path)), tmpPath_(path_.string() + ".tmp"),
      lastGoodPath_(path_.parent_path() /
                    (path_.stem().string() + ".last-good" + path_.extension().string())),
      lastGoodTmpPath_(lastGoodPath_.string() + ".tmp"),
      folder_(path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".")) {}

StoreEntries StoreFile::Load() {
    RemoveStale(tmpPath_);
    RemoveStale(lastGoodTmpPath_);
    StoreEntries entries;
    std::string bytes;
    const Outcome current = LoadCopy(path_, entries, bytes);
    if (current == Outcome::Loaded) {
        StoreEntries kept;
        std::string keptBytes;
        if (LoadCopy(lastGoodPath_, kept, keptBytes) != Outcome::Loaded) MakeLastGood(bytes);
        return entries;
    }
    const Outcome lastGood = LoadCopy(lastGoodPath_, entries, bytes);
    if (lastGood == Outcome::Loaded) {
        LogWarning("preferences: using the last good copy " + lastGoodPath_.string() + " since " +
                   path_.string() +
                   (current == Outcome::Missing ? " is missing" : " was unusable"));
    } else if (current == Outcome::Bad || lastGood == Outcome::Bad) {
        LogWarning("preferences: no usable copy left; starting with no preferences");
    }
    return entries;
}

StoreFile::Outcome StoreFile::LoadCopy(const std::filesystem::path& path, StoreEntries& out,
                                       std::string& bytes) {
    FileSystem::ReadResult read = files_->Read(path, kMaxFileBytes);
    using Status = FileSystem::ReadResult::Status;
    std::string error = read.error;
    switch (read.status) {
    case Status::Missing:
        return Outcome::Missing;
    case Status::Ok:
        if (Parse(read.bytes, out, error)) {
            bytes = std::move(read.bytes);
            return Outcome::Loaded;
        }
        break;
    case Status::NotRegular:
        error = "not a regular file";
        break;
    case Status::TooLarge:
        error = TooLargeText();
        break;
    case Status::Failed:
        break;
    }
    const bool moved = SetAside(path, error);
    if (path == path_) currentIsBad_ = !moved;
    return Outcome::Bad;
}

bool StoreFile::Write(const StoreEntries& entries, std::string& error) {
    if (!WriteDurably(tmpPath_, Serialize(entries), error)) {
        files_->Remove(tmpPath_);
        return false;
    }
    KeepLastGood();
    if (const std::error_code failure = files_->Rename(tmpPath_, path_)) {
        error = "could not replace " + path_.string() + ": " + failure.message();
        files_->Remove(tmpPath_);
        return false;
    }
    currentIsBad_ = false;
    return SyncFolder(error);
}

void StoreFile::KeepAsideCopy(std::string_view why) {
    FileSystem::ReadResult read = files_->Read(path_, kMaxFileBytes);
    if (read.status != FileSystem::ReadResult::Status::Ok) return; // nothing of ours to keep
    const std::string aside = AsideName(path_, why);
    std::string error;
    if (aside.empty()) {
        error = "no free name beside it";
    } else if (WriteDurably(aside + ".tmp", read.bytes, error)) {
        if (const std::error_code failure = files_->Rename(aside + ".tmp", aside)) {
            error = "could not name it " + aside + ": " + failure.message();
        } else if (SyncFolder(error)) {
            LogWarning("preferences: kept a copy of " + path_.string() + " as " + aside);
            return;
        }
    }
    if (!aside.empty()) files_->Remove(aside + ".tmp");
    LogError("preferences: could not keep a copy of " + path_.string() + ": " + error);
}

bool StoreFile::WriteDurably(const std::filesystem::path& path, std::string_view bytes,
                             std::string& error) {
    std::error_code failure;
    const char* step = "create";
    if (const std::unique_ptr<FileSystem::Output> out = files_->Create(path, failure)) {
        step = "write";
        if (!(failure = out->Write(bytes))) {
            step = "flush";
            if (!(failure = out->Sync())) {
                step = "close";
                if (!(failure = out->Close())) return true;
            }
        }
    }
    error = std::string("could not ") + step + " " + path.string() + ": " + failure.message();
    return false;
}

bool StoreFile::SyncFolder(std::string& error) {
    const std::error_code failure = files_->SyncFolder(folder_);
    if (!failure) return true;
    error = "could not flush folder " + folder_.string() + ": " + failure.message();
    return false;
}

// A crash between steps of a write leaves these behind; nothing reads them.
void StoreFile::RemoveStale(const std::filesystem::path& path) {
    if (files_->Kind(path) == FileKind::Missing) return;
    if (!files_->Remove(path)) LogInfo("preferences: removed unfinished save " + path.string());
}

// A name beside `path` that nothing has yet: <name>.<why>-<local time>[-<counter>].
std::string StoreFile::AsideName(const std::filesystem::path& path, std::string_view why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::vector<std::string> listed = files_->List(folder_);
    const std::unordered_set<std::string> taken(listed.begin(), listed.end());
    const std::string base = path.filename().string() + "." + std::string(why) + "-" + stamp;
    // The listing alone is not trusted: one that could not be read comes back short.
    const auto isFree = [&](const std::string& name) {
        return !taken.contains(name) &&
               files_->Kind(path.parent_path() / name) == FileKind::Missing;
    };
    for (int counter = 1; counter < 1000; ++counter) {
        std::string candidate = counter == 1 ? base : base + "-" + std::to_string(counter);
        if (isFree(candidate) && isFree(candidate + ".tmp"))
            return (path.parent_path() / candidate).string();
    }
    return {};
}

// Sets a bad file aside under a new name; false when it stays where it is.
bool StoreFile::SetAside(const std::filesystem::path& path, const std::string& reason) {
    const std::string aside = AsideName(path, "broken");
    const std::string problem = "preferences: " + path.string() + " is unusable (" + reason + ")";
    if (aside.empty()) {
        LogError(problem + " and could not be moved aside: no free name beside it");
        return false;
    }
    if (const std::error_code failure = files_->Rename(path, aside)) {
        LogError(problem + " and could not be moved aside to " + aside + ": " + failure.message());
        return false;
    }
    LogError(problem + "; moved it to " + aside);
    return true;
}

// Moves the current file to the last good name, so the two never share their bytes: a file
// damaged in place later cannot take its fallback with it. A crash before the new file is
// renamed in leaves only the last good copy, which Load then uses: the previous entries.
void StoreFile::KeepLastGood() {
    if (currentIsBad_) return;
    const FileKind kind = files_->Kind(path_);
    if (kind != FileKind::Regular && kind != FileKind::Missing) return; // not ours
    const std::error_code failure =
        kind == FileKind::Missing ? std::error_code() : files_->Rename(path_, lastGoodPath_);
    if (!failure) {
        lastGoodFailed_ = false;
        return;
    }
    if (!std::exchange(lastGoodFailed_, true)) {
        LogWarning("preferences: could not keep " + path_.string() + " as the last good copy " +
                   lastGoodPath_.string() + ": " + failure.message());
    }
}

// A run that only reads the store still leaves a copy of what it read to fall back on, made as
// durably as a save, so a power cut cannot leave a damaged copy that later starts trust.
void StoreFile::MakeLastGood(std::string_view bytes) {
    std::string error;
    if (WriteDurably(lastGoodTmpPath_, bytes, error)) {
        if (!files_->Rename(lastGoodTmpPath_, lastGoodPath_) && SyncFolder(error)) return;
    }
    files_->Remove(lastGoodTmpPath_);
    LogWarning("preferences: could not copy " + path_.string() + " to the last good copy " +
               lastGoodPath_.string());
}

} // namespace engine
