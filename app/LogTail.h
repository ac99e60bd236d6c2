// A log sink that keeps the last lines of the debug log for the state tree of scripts and the
// autoplay. Safe to write from worker threads, like every sink.
#pragma once

#include "platform/engine/Log.h"

#include <deque>
#include <mutex>
#include <string>
#include <vector>

class LogTail : public engine::LogSink {
public:
    static constexpr std::size_t kKept = 50;

    void Write(engine::LogLevel level, std::string_view text) override;
    // Oldest first, each as "LEVEL: text".
    std::vector<std::string> Lines() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};
