// The one hand-over point from background work (HTTP, simulated ad networks) to the main
// thread. Any thread may post; the frame loop drains it once per frame.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs what was posted before the call; work posted while draining waits for the next frame.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace engine
