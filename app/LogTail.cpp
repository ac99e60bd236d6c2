/*
 * Turns each log message into one "LEVEL: text" line of a bounded queue; a mutex guards both
 * writing and copying out.
 */
#include "app/LogTail.h"

void LogTail::Write(engine::LogLevel level, std::string_view text) {
    std::string line = std::string(engine::LevelName(level)) + ": " + std::string(text);
    std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    // One line goes in per call, so dropping one is enough to stay at kKept.
    if (lines_.size() > kKept) lines_.pop_front();
}

std::vector<std::string> LogTail::Lines() const {
    std::lock_guard lock(mutex_);
    return {lines_.begin(), lines_.end()};
}
