// Sends the log to a capture for one test and puts the previous log back when it ends, so a
// test can check what the store told the player's log and how often.
#pragma once

#include "platform/engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace testing_support {

class LogCapture {
public:
    LogCapture() : previous_(engine::Log::Current()) {
        auto sink = std::make_unique<engine::CaptureSink>();
        sink_ = sink.get();
        log_.AddSink(std::move(sink));
        engine::Log::SetCurrent(&log_);
    }
    ~LogCapture() { engine::Log::SetCurrent(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    engine::CaptureSink& Sink() const { return *sink_; }
    // Lines of this level holding every fragment given.
    template <typename... Fragments>
    std::size_t Count(engine::LogLevel level, const Fragments&... fragments) const {
        const auto lines = sink_->Lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
                return line.level == level &&
                       (... && (line.text.find(std::string_view(fragments)) != std::string::npos));
            }));
    }

private:
    engine::Log* previous_;
    engine::Log log_;
    engine::CaptureSink* sink_ = nullptr;
};

} // namespace testing_support
