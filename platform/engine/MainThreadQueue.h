// The one hand-over point from background work (HTTP, simulated ad networks) to the main
// thread. Any thread may post; the frame loop drains it once per frame. A run that must repeat
// itself (a seeded one) gives each hand-over a fixed frame instead: the work is expected when
// it starts, and the drain of its frame waits for it if the worker has not finished.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // A hand-over expected at a fixed frame; filled once by the worker.
    class Ticket {
    public:
        // Any thread; only the first fill counts.
        void Fill(std::function<void()> work) const;

    private:
        friend class MainThreadQueue;
        struct Slot;
        std::shared_ptr<Slot> slot_;
    };

    void Post(std::function<void()> work);
    // Runs what was posted before the call, then every ticket due by this drain (in the order
    // they were made), waiting for each one still unfilled; work posted while draining waits for
    // the next frame.
    std::size_t Drain();
    std::size_t Pending() const;

    // Frames from a request to its hand-over; 0 (the default) hands work over as it comes.
    void SetFixedHandOverFrames(std::uint32_t frames) { handOverFrames_ = frames; }
    std::uint32_t FixedHandOverFrames() const { return handOverFrames_; }
    // A ticket due at the drain that comes FixedHandOverFrames() drains from now.
    Ticket Expect();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::pair<std::uint64_t, std::shared_ptr<Ticket::Slot>>> expected_;
    std::uint64_t drains_ = 0;
    std::uint32_t handOverFrames_ = 0;
};

} // namespace engine
