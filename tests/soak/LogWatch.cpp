/*
 * Counts error lines by text under one mutex, after dropping other levels without locking; once
 * the map is full, the total and the texts already kept go on counting.
 */
#include "tests/soak/LogWatch.h"

void LogWatch::Write(engine::LogLevel level, std::string_view text) {
    if (level != engine::LogLevel::Error) return;
    const std::lock_guard lock(mutex_);
    ++errors_;
    const auto found = texts_.find(std::string(text));
    if (found != texts_.end()) {
        ++found->second;
    } else if (texts_.size() < kKeptTexts) {
        texts_.emplace(std::string(text), 1);
    }
}

int LogWatch::Errors() const {
    const std::lock_guard lock(mutex_);
    return errors_;
}

std::map<std::string, int> LogWatch::ErrorTexts() const {
    const std::lock_guard lock(mutex_);
    return texts_;
}
