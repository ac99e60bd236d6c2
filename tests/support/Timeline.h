// What happened when, as "<milliseconds of game time since the origin> <what>", for tests that
// check the order of effects in time. Listens to class-wide notifications for as long as it
// lives, so no handler outlives the test.
#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Notification.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class Timeline {
public:
    Timeline() = default;
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;
    ~Timeline() {
        for (auto& [notification, token] : listening_)
            notification->Unsubscribe(token);
    }

    // Times count from now on; what was marked before is forgotten.
    void Restart() {
        originNanos_ = engine::Engine::Current().Time().GameNanos();
        entries_.clear();
    }
    void Mark(const std::string& what) {
        const std::int64_t nanos = engine::Engine::Current().Time().GameNanos() - originNanos_;
        entries_.push_back(std::to_string(std::llround(static_cast<double>(nanos) * 1e-6)) + " " +
                           what);
    }
    // Marks `label` each time the notification is raised.
    void Listen(engine::Notification& notification, std::string label) {
        listening_.emplace_back(&notification,
                                notification.Subscribe([this, label] { Mark(label); }));
    }

    const std::vector<std::string>& Entries() const { return entries_; }

private:
    std::int64_t originNanos_ = 0;
    std::vector<std::string> entries_;
    std::vector<std::pair<engine::Notification*, std::uint64_t>> listening_;
};

} // namespace testing_support
