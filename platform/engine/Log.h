// The debug log: one place every diagnostic goes through, fanned out to sinks (stderr, a file in
// the data folder, capture in tests). Safe to write from worker threads.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view LevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // Returns the sink so a caller can keep a non-owning view of it (capture in tests).
    LogSink& AddSink(std::unique_ptr<LogSink> sink);
    void RemoveSink(const LogSink& sink);

    void Write(LogLevel level, std::string_view text);
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }

    // The log that LogInfo and friends write to; the engine installs its own while it runs.
    static Log* Current() { return current_; }
    static void SetCurrent(Log* log) { current_ = log; }

private:
    static inline Log* current_ = nullptr;
    std::mutex mutex_;
    std::vector<std::unique_ptr<LogSink>> sinks_;
};

class StderrSink : public LogSink {
public:
    explicit StderrSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
    void Write(LogLevel level, std::string_view text) override;

private:
    LogLevel minimum_;
};

// Appends lines to a file; a file that cannot be opened leaves the sink silent.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::filesystem::path& path);
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    void Write(LogLevel level, std::string_view text) override;
    bool IsOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
};

// Keeps every line for tests to read back.
class CaptureSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override;
    std::vector<Line> Lines() const;
    bool Contains(std::string_view fragment) const;
    std::size_t Count(std::string_view exactText) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

// Writes to the current log, or to stderr when none is installed.
void LogAt(LogLevel level, std::string_view text);
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

} // namespace engine
