/*
 * Passes each log line to every registered sink under one lock, and provides sinks for stderr, a
 * file and memory. The free functions go through LogAt, which uses the current Log or, without
 * one, stderr directly.
 */
#include "platform/engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

std::string_view LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    // Reached only by a value outside the named levels.
    return "info";
}

// The sink is held by pointer, so the returned reference stays good as the list grows, until
// RemoveSink destroys it.
LogSink& Log::AddSink(std::unique_ptr<LogSink> sink) {
    std::lock_guard lock(mutex_);
    sinks_.push_back(std::move(sink));
    return *sinks_.back();
}

// Matches by address and destroys the sink under the lock, so no Write of this Log is using it
// then.
void Log::RemoveSink(const LogSink& sink) {
    std::lock_guard lock(mutex_);
    std::erase_if(sinks_, [&](const auto& s) { return s.get() == &sink; });
}

// The lock is held while the sinks write, so they all see lines in the same order. A sink must not
// log through the same Log from its Write.
void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    for (auto& sink : sinks_)
        sink->Write(level, text);
}

void StderrSink::Write(LogLevel level, std::string_view text) {
    if (level < minimum_) return;
    if (level == LogLevel::Info) {
        // A string_view need not end in a null character, so the length is passed along.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    } else {
        const auto name = LevelName(level);
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(name.size()), name.data(),
                     static_cast<int>(text.size()), text.data());
    }
}

// Append mode keeps earlier lines. If the file cannot be opened, file_ is null and Write does
// nothing.
FileSink::FileSink(const std::filesystem::path& path) : file_(std::fopen(path.c_str(), "a")) {}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, std::string_view text) {
    if (!file_) return;
    const auto name = LevelName(level);
    std::fprintf(file_, "[%.*s] %.*s\n", static_cast<int>(name.size()), name.data(),
                 static_cast<int>(text.size()), text.data());
    // Flushed per line, so the last lines are not left in the buffer if the process crashes.
    std::fflush(file_);
}

void CaptureSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::string(text)});
}

// Returns a copy, which the caller can read without the lock while others go on writing.
std::vector<CaptureSink::Line> CaptureSink::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool CaptureSink::Contains(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

// Counts lines whose whole text is equal, whereas Contains accepts a fragment.
std::size_t CaptureSink::Count(std::string_view exactText) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(std::count_if(
        lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == exactText; }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

void LogAt(LogLevel level, std::string_view text) {
    if (Log* log = Log::Current()) {
        log->Write(level, text);
    } else {
        // A temporary sink, so its default minimum level decides whether the line is shown.
        StderrSink().Write(level, text);
    }
}

void LogInfo(std::string_view text) {
    LogAt(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
    LogAt(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
    LogAt(LogLevel::Error, text);
}

} // namespace engine
