// Frames are the bulk of a record: fixed ones run together into one wait, and other lengths share
// lines, so an hour in the window stays a few megabytes.
#include "app/SessionRecord.h"

#include "app/HeadlessLoop.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <system_error>

namespace {

// That is 216000 frames. WaitLines splits longer runs, so 216001 fixed frames become a wait of
// 216000 and a wait of 1.
constexpr long long kLongestWaitFrames = 3600 * 60; // a wait's limit, an hour
constexpr std::size_t kFramesPerLine = 8;
constexpr long long kFramesBetweenWrites = 600;

// A key on a line of words has no blank and no control character.
bool FitsOnALine(std::string_view key) {
    // The byte must be unsigned: where char is signed, the bytes of a UTF-8 key above 0x7f would
    // be negative and count as control characters.
    return !key.empty() && std::none_of(key.begin(), key.end(),
                                        [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

// Without indentation the JSON takes one line, with line breaks inside the text escaped. Bytes
// that are not valid UTF-8 are replaced, since the default handler would throw on them.
std::string JsonText(std::string_view text) {
    return nlohmann::json(std::string(text))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A comment holds one line: control characters become blanks.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](unsigned char c) { return c < ' ' || c == 0x7f; }, ' ');
    return line;
}

// Passes errors from the log into the record and drops the other levels. It keeps a reference, so
// the record must outlive the sink.
class ErrorWatchSink : public engine::LogSink {
public:
    explicit ErrorWatchSink(SessionRecord& record) : record_(record) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        // The prefix is a contract with Note, which looks for exactly this start to mark an error
        // as pending.
        if (level == engine::LogLevel::Error) record_.Note("error: " + std::string(text));
    }

private:
    SessionRecord& record_;
};

} // namespace

// to_chars gives the shortest text that reads back to the same double, whatever the locale: 0.1 is
// written "0.1". The buffer has room for any double in this form.
std::string SessionRecord::Number(double value) {
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : "0";
}

SessionRecord::SessionRecord(std::uint64_t seed, const engine::Configuration& config,
                             const engine::StoreEntries& stored) {
    lines_.push_back("# A played session of fps-missions; replay it on an empty data folder:");
    lines_.push_back("#   fps-missions --script THIS-FILE --data-dir EMPTY-FOLDER --dump-state");
    lines_.push_back("seed " + std::to_string(seed));
    // A key that does not fit leaves a comment in the record, so a reader can see that a replay
    // will lack that value.
    for (const auto& [key, value] : config.Values()) {
        if (FitsOnALine(key))
            lines_.push_back("config " + key + " " + JsonText(value));
        else
            lines_.push_back("# config key " + JsonText(key) + " cannot be written on a line");
    }
    // Sorted by key, so the same entries give the same lines. The map holds views and pointers
    // into the stored entries and is used within this constructor alone.
    const std::map<std::string_view, const engine::StoreValue*> sorted = [&] {
        std::map<std::string_view, const engine::StoreValue*> byKey;
        for (const auto& [key, value] : stored)
            byKey.emplace(key, &value);
        return byKey;
    }();
    for (const auto& [key, value] : sorted) {
        if (!FitsOnALine(key)) {
            lines_.push_back("# stored key " + JsonText(key) + " cannot be written on a line");
            continue;
        }
        const std::string start = "store " + std::string(key);
        // A float is widened for Number: 0.1f is written as 0.10000000149011612, which narrows
        // back to the same float.
        if (const auto* whole = std::get_if<std::int32_t>(value))
            lines_.push_back(start + " int " + std::to_string(*whole));
        else if (const auto* number = std::get_if<float>(value))
            lines_.push_back(start + " float " + Number(*number));
        else
            lines_.push_back(start + " text " + JsonText(std::get<std::string>(*value)));
    }
}

// Changes nothing, so the text can be taken mid-run without ending a wait. Frame keeps at most one
// of the two kinds pending, so listing fixed frames first cannot disturb their order.
std::vector<std::string> SessionRecord::WaitLines() const {
    std::vector<std::string> lines;
    for (long long left = fixedFrames_; left > 0;) {
        const long long frames = std::min(left, kLongestWaitFrames);
        lines.push_back("wait " +
                        Number(static_cast<double>(frames) * HeadlessLoop::kFrameSeconds));
        left -= frames;
    }
    for (std::size_t at = 0; at < frames_.size(); at += kFramesPerLine) {
        std::string line = "frame";
        for (std::size_t i = at; i < std::min(frames_.size(), at + kFramesPerLine); ++i)
            line += " " + Number(frames_[i]);
        lines.push_back(std::move(line));
    }
    return lines;
}

void SessionRecord::EndWaits() {
    for (std::string& line : WaitLines())
        lines_.push_back(std::move(line));
    fixedFrames_ = 0;
    frames_.clear();
}

// The caller must hold the mutex. It is not recursive, so this function must not take it again.
std::string SessionRecord::TextLocked() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\n";
    for (const std::string& line : WaitLines())
        text += line + "\n";
    return text;
}

bool SessionRecord::WriteText(const std::filesystem::path& file, const std::string& text,
                              std::string& error) {
    // Written aside and moved in place, so a reader never finds half a record.
    std::filesystem::path part = file;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        // Closed before the test, so a failure in flushing the last bytes is seen and a short file
        // is not moved into place.
        out.close();
        if (!out) {
            error = "cannot write " + part.string();
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(part, file, failed);
    if (failed) {
        error = "cannot put " + file.string() + " in place: " + failed.message();
        return false;
    }
    return true;
}

// Pending frames go onto lines first, so the new line stands after the frames stepped before it.
void SessionRecord::AddLine(std::string line) {
    EndWaits();
    lines_.push_back(std::move(line));
}

void SessionRecord::Input(std::string_view line) {
    std::lock_guard lock(mutex_);
    AddLine(std::string(line));
}

void SessionRecord::Note(std::string_view text) {
    std::lock_guard lock(mutex_);
    AddLine("# " + OneLine(text));
    // This marks the error and leaves the writing to Frame or Finish, so a thread that logs does
    // not wait here for the disk.
    if (text.rfind("error: ", 0) == 0) errorPending_ = true;
}

void SessionRecord::Frame(double seconds) {
    std::lock_guard lock(mutex_);
    // The comparison is exact, so a frame even slightly off keeps its own length. Three fixed
    // frames, one of 0.02 and one fixed give a wait, then "frame 0.02", then a new count of 1.
    if (seconds == HeadlessLoop::kFrameSeconds) {
        if (!frames_.empty()) EndWaits();
        ++fixedFrames_;
    } else {
        if (fixedFrames_ > 0) EndWaits();
        frames_.push_back(seconds);
    }
    // The first error is written at the next frame. Another one 100 frames after that waits until
    // 600 have passed since the last write.
    ++framesSinceKept_;
    // Errors every frame would rewrite the file every frame: after the first, a write at most
    // every few seconds, and the whole session at the end.
    if (errorPending_ && (!errorKept_ || framesSinceKept_ >= kFramesBetweenWrites))
        WriteKeptRecord();
}

std::string SessionRecord::Text() const {
    std::lock_guard lock(mutex_);
    return TextLocked();
}

bool SessionRecord::Save(const std::filesystem::path& file, std::string& error) const {
    // Text releases the lock before the file is written, so a slow disk does not hold up threads
    // that add notes.
    return WriteText(file, Text(), error);
}

std::unique_ptr<engine::LogSink> SessionRecord::ErrorWatch() {
    return std::make_unique<ErrorWatchSink>(*this);
}

void SessionRecord::Failed(std::string_view why) {
    {
        // The inner block releases the lock before Finish takes it again; holding it across the
        // call would deadlock.
        std::lock_guard lock(mutex_);
        AddLine("# failed: " + OneLine(why));
        errorPending_ = true;
    }
    Finish();
}

void SessionRecord::Finish() {
    std::lock_guard lock(mutex_);
    // A run without errors writes nothing. Once a record has been kept, it is written again here
    // even if no new error came.
    if (errorPending_ || errorKept_) WriteKeptRecord();
}

// Called with the mutex held. Both counters are reset even without a file to write to, so the same
// error is not tried again at every frame.
void SessionRecord::WriteKeptRecord() {
    errorPending_ = false;
    framesSinceKept_ = 0;
    if (errorFile_.empty()) return;
    errorKept_ = true;
    std::string ignored; // the log is where a failed write would be told: it may be the cause
    WriteText(errorFile_, TextLocked(), ignored);
}
