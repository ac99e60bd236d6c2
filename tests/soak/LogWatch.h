// A log sink for long runs: counts the error lines by text, keeping no other line, so a soak of
// a thousand missions holds its memory flat and can still say what went wrong on the way.
// Safe to write from worker threads, like every sink.
#pragma once

#include "platform/engine/Log.h"

#include <map>
#include <mutex>
#include <string>

class LogWatch : public engine::LogSink {
public:
    // Distinct error texts kept; later new ones are only counted.
    static constexpr std::size_t kKeptTexts = 40;

    void Write(engine::LogLevel level, std::string_view text) override;
    int Errors() const;
    // Each kept error text with how often it came.
    std::map<std::string, int> ErrorTexts() const;

private:
    mutable std::mutex mutex_;
    int errors_ = 0;
    std::map<std::string, int> texts_;
};
