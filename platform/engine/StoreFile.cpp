// The preference file: its JSON document, the durable write with the last good copy kept beside
// it, and the load that sets a bad file aside instead of losing or crashing on it.
#include "platform/engine/StoreFile.h"

#include "platform/engine/Utf8.h"

#include "platform/engine/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <limits>
#include <system_error>
#include <unordered_set>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

using Json = nlohmann::json;

constexpr int kFormat = 1;
// Far beyond any real preference file; a bigger one is damage, not preferences.
constexpr off_t kMaxFileBytes = 16 * 1024 * 1024;
// Doubles below this round to a finite float; the first one at or above it rounds to infinity.
constexpr double kFloatLimit = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;

std::string ErrnoText(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Owns one open file descriptor.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int Get() const { return fd_; }
    // Closes now so a failing close is seen; Linux frees the descriptor even on EINTR.
    bool Close() {
        const int result = ::close(std::exchange(fd_, -1));
        return result == 0 || errno == EINTR;
    }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool Sync(int fd) {
    while (::fsync(fd) != 0) {
        if (errno != EINTR) return false;
    }
    return true;
}

bool WriteAndSync(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    const char* step = "create";
    if (fd.Get() >= 0) {
        step = "write";
        if (WriteAll(fd.Get(), bytes)) {
            step = "flush";
            if (Sync(fd.Get())) {
                step = "close";
                if (fd.Close()) return true;
            }
        }
    }
    const int failure = errno;
    error = std::string("could not ") + step + " " + path.string() + ": " + ErrnoText(failure);
    return false;
}

bool SyncFolder(const std::filesystem::path& folder, std::string& error) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0 && Sync(fd.Get())) return true;
    const int failure = errno;
    error = "could not flush folder " + folder.string() + ": " + ErrnoText(failure);
    return false;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadFile(const std::filesystem::path& path, std::string& bytes, std::string& error) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return ReadResult::Missing;
        const int failure = errno;
        error = "cannot open: " + ErrnoText(failure);
        return ReadResult::Failed;
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0) {
        const int failure = errno;
        error = "cannot look at it: " + ErrnoText(failure);
        return ReadResult::Failed;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return ReadResult::Failed;
    }
    if (info.st_size > kMaxFileBytes) {
        error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return ReadResult::Failed;
    }
    bytes.clear();
    char chunk[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            const int failure = errno;
            error = "cannot read: " + ErrnoText(failure);
            return ReadResult::Failed;
        }
        if (got == 0) return ReadResult::Ok;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > static_cast<std::size_t>(kMaxFileBytes)) {
            error = "larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return ReadResult::Failed;
        }
    }
}

// A crash between steps of a write leaves these behind; nothing reads them.
void RemoveStale(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0)
        LogInfo("preferences: removed unfinished save " + path.string());
}

// A name beside `path` that nothing has yet: <name>.broken-<local time>[-<counter>].
std::string AsideName(const std::filesystem::path& path) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char stamp[32] = "unknown-time";
    if (::localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = path.string() + ".broken-" + stamp;
    for (int counter = 1; counter < 1000; ++counter) {
        std::string candidate = counter == 1 ? base : base + "-" + std::to_string(counter);
        struct stat info {};
        if (::lstat(candidate.c_str(), &info) != 0 && errno == ENOENT) return candidate;
    }
    return {};
}

// Sets a bad file aside under a new name; false when it stays where it is.
bool SetAside(const std::filesystem::path& path, const std::string& reason) {
    const std::string aside = AsideName(path);
    const std::string problem = "preferences: " + path.string() + " is unusable (" + reason + ")";
    if (aside.empty()) {
        LogError(problem + " and could not be moved aside: no free name beside it");
        return false;
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        const int failure = errno;
        LogError(problem + " and could not be moved aside to " + aside + ": " + ErrnoText(failure));
        return false;
    }
    LogError(problem + "; moved it to " + aside);
    return true;
}

bool ToFloat(double value, float& out) {
    if (!(std::fabs(value) < kFloatLimit)) return false;
    out = static_cast<float>(value);
    return true;
}

// The double to write for a float: the one nearest its shortest decimal form, so the file reads
// "0.1" rather than "0.10000000149011612", unless that would not read back as the same float.
double FloatForText(float value) {
    char text[32];
    const auto shortest = std::to_chars(text, text + sizeof text, value);
    double parsed = 0;
    float back = 0;
    if (shortest.ec == std::errc() &&
        std::from_chars(text, shortest.ptr, parsed).ec == std::errc() && ToFloat(parsed, back) &&
        std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value)) {
        return parsed;
    }
    return static_cast<double>(value);
}

std::string JsonText(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The message of a library error without its prefix.
std::string ErrorText(const Json::exception& error) {
    std::string text = error.what();
    const auto end = text.find("] ");
    return end == std::string::npos ? text : text.substr(end + 2);
}

// A first pass over the text: the library keeps the last of two equal keys without a word, and a
// store document never has any, so this pass finds them (and any syntax error) before the tree
// is built.
class KeyCheck {
public:
    bool null() { return true; }
    bool boolean(bool) { return true; }
    bool number_integer(Json::number_integer_t) { return true; }
    bool number_unsigned(Json::number_unsigned_t) { return true; }
    bool number_float(Json::number_float_t, const std::string&) { return true; }
    bool string(std::string&) { return true; }
    bool binary(Json::binary_t&) { return true; }
    bool start_array(std::size_t) { return true; }
    bool end_array() { return true; }
    bool start_object(std::size_t) {
        keys_.emplace_back();
        return true;
    }
    bool end_object() {
        keys_.pop_back();
        return true;
    }
    bool key(std::string& name) {
        if (keys_.back().insert(name).second) return true;
        error_ = "key \"" + name + "\" appears twice";
        return false;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception& failure) {
        error_ = ErrorText(failure);
        return false;
    }
    const std::string& Error() const { return error_; }

private:
    std::vector<std::unordered_set<std::string>> keys_;
    std::string error_;
};

bool ParseEntry(const std::string& key, const Json& entry, StoreValue& value, std::string& error) {
    const std::string where = "entry \"" + key + "\"";
    if (!entry.is_object()) {
        error = where + " is not an object";
        return false;
    }
    if (entry.size() != 1) {
        error = where + (entry.empty() ? " has no kind" : " has more than one kind");
        return false;
    }
    const auto only = entry.begin();
    const std::string& kind = only.key();
    const Json& data = only.value();
    if (kind == "int") {
        if (!data.is_number_integer()) {
            error = where + ": int value is not an integer";
            return false;
        }
        const bool fits =
            data.is_number_unsigned()
                ? data.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                : data.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                      data.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
        if (!fits) {
            error = where + ": int value " + data.dump() + " does not fit in 32 bits";
            return false;
        }
        value = static_cast<std::int32_t>(data.get<std::int64_t>());
    } else if (kind == "float") {
        float number = 0;
        if (!data.is_number()) {
            error = where + ": float value is not a number";
            return false;
        }
        if (!ToFloat(data.get<double>(), number)) {
            error = where + ": float value " + data.dump() + " is out of range";
            return false;
        }
        value = number;
    } else if (kind == "text") {
        if (!data.is_string()) {
            error = where + ": text value is not a string";
            return false;
        }
        value = data.get<std::string>();
    } else {
        error = where + " has unknown kind \"" + kind + "\"";
        return false;
    }
    return true;
}

} // namespace

StoreFile::StoreFile(std::filesystem::path path)
    : path_(std::move(path)), tmpPath_(path_.string() + ".tmp"),
      lastGoodPath_(path_.parent_path() /
                    (path_.stem().string() + ".last-good" + path_.extension().string())),
      lastGoodTmpPath_(lastGoodPath_.string() + ".tmp"),
      folder_(path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".")) {}

StoreEntries StoreFile::Load() {
    RemoveStale(tmpPath_);
    RemoveStale(lastGoodTmpPath_);
    StoreEntries entries;
    const Outcome current = LoadCopy(path_, entries);
    if (current == Outcome::Loaded) {
        CopyLastGood();
        return entries;
    }
    const Outcome lastGood = LoadCopy(lastGoodPath_, entries);
    if (lastGood == Outcome::Loaded) {
        LogWarning("preferences: using the last good copy " + lastGoodPath_.string() + " since " +
                   path_.string() +
                   (current == Outcome::Missing ? " is missing" : " was unusable"));
    } else if (current == Outcome::Bad || lastGood == Outcome::Bad) {
        LogWarning("preferences: no usable copy left; starting with no preferences");
    }
    return entries;
}

StoreFile::Outcome StoreFile::LoadCopy(const std::filesystem::path& path, StoreEntries& out) {
    std::string bytes;
    std::string error;
    const ReadResult read = ReadFile(path, bytes, error);
    if (read == ReadResult::Missing) return Outcome::Missing;
    if (read == ReadResult::Ok && Parse(bytes, out, error)) return Outcome::Loaded;
    const bool moved = SetAside(path, error);
    if (path == path_) currentIsBad_ = !moved;
    return Outcome::Bad;
}

bool StoreFile::Write(const StoreEntries& entries, std::string& error) {
    if (!WriteAndSync(tmpPath_, Serialize(entries), error)) {
        ::unlink(tmpPath_.c_str());
        return false;
    }
    KeepLastGood();
    if (::rename(tmpPath_.c_str(), path_.c_str()) != 0) {
        const int failure = errno;
        error = "could not replace " + path_.string() + ": " + ErrnoText(failure);
        ::unlink(tmpPath_.c_str());
        return false;
    }
    currentIsBad_ = false;
    return SyncFolder(folder_, error);
}

// Moves the current file to the last good name, so the two never share their bytes: a file
// damaged in place later cannot take its fallback with it. A crash before the new file is
// renamed in leaves only the last good copy, which Load then uses: the previous entries.
void StoreFile::KeepLastGood() {
    if (currentIsBad_) return;
    struct stat status {};
    if (::lstat(path_.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) return; // not ours
    if (::rename(path_.c_str(), lastGoodPath_.c_str()) == 0 || errno == ENOENT) {
        lastGoodFailed_ = false;
        return;
    }
    const int failure = errno;
    if (!std::exchange(lastGoodFailed_, true)) {
        LogWarning("preferences: could not keep " + path_.string() + " as the last good copy " +
                   lastGoodPath_.string() + ": " + ErrnoText(failure));
    }
}

// A run that only reads the store still leaves a copy of what it read to fall back on.
void StoreFile::CopyLastGood() {
    std::error_code error;
    if (std::filesystem::exists(lastGoodPath_, error)) return;
    if (std::filesystem::copy_file(path_, lastGoodTmpPath_,
                                   std::filesystem::copy_options::overwrite_existing, error) &&
        ::rename(lastGoodTmpPath_.c_str(), lastGoodPath_.c_str()) == 0)
        return;
    ::unlink(lastGoodTmpPath_.c_str());
    LogWarning("preferences: could not copy " + path_.string() + " to the last good copy " +
               lastGoodPath_.string());
}

bool StoreFile::IsStorable(std::string_view key, const StoreValue& value) {
    if (!IsUtf8(key)) return false;
    if (const float* number = std::get_if<float>(&value)) return std::isfinite(*number);
    if (const std::string* text = std::get_if<std::string>(&value)) return IsUtf8(*text);
    return true;
}

std::string StoreFile::Serialize(const StoreEntries& entries) {
    std::vector<const StoreEntries::value_type*> sorted;
    sorted.reserve(entries.size());
    for (const auto& entry : entries) {
        if (IsStorable(entry.first, entry.second)) sorted.push_back(&entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return a->first < b->first; });

    std::string text = "{\n  \"format\": " + std::to_string(kFormat) + ",\n  \"entries\": {";
    const char* separator = "\n";
    for (const auto* entry : sorted) {
        text += separator;
        text += "    ";
        text += JsonText(entry->first);
        text += ": {";
        if (const auto* number = std::get_if<std::int32_t>(&entry->second)) {
            text += "\"int\": " + std::to_string(*number);
        } else if (const auto* real = std::get_if<float>(&entry->second)) {
            text += "\"float\": " + JsonText(FloatForText(*real));
        } else {
            text += "\"text\": " + JsonText(std::get<std::string>(entry->second));
        }
        text += "}";
        separator = ",\n";
    }
    text += sorted.empty() ? "}\n}\n" : "\n  }\n}\n";
    return text;
}

bool StoreFile::Parse(std::string_view text, StoreEntries& out, std::string& error) {
    KeyCheck check;
    if (!Json::sax_parse(text.begin(), text.end(), &check)) {
        error = check.Error();
        return false;
    }
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& failure) {
        error = ErrorText(failure);
        return false;
    }
    if (!document.is_object()) {
        error = "the document is not an object";
        return false;
    }
    for (const auto& member : document.items()) {
        if (member.key() != "format" && member.key() != "entries") {
            error = "unknown member \"" + member.key() + "\"";
            return false;
        }
    }
    const auto format = document.find("format");
    if (format == document.end() || !format->is_number_integer()) {
        error = "no integer \"format\"";
        return false;
    }
    if (*format != kFormat) {
        error = "format " + format->dump() + " is not supported";
        return false;
    }
    const auto list = document.find("entries");
    if (list == document.end() || !list->is_object()) {
        error = "no \"entries\" object";
        return false;
    }
    StoreEntries entries;
    entries.reserve(list->size());
    for (const auto& [key, entry] : list->items()) {
        StoreValue value;
        if (!ParseEntry(key, entry, value, error)) return false;
        entries.emplace(key, std::move(value));
    }
    out = std::move(entries);
    return true;
}

} // namespace engine
