/*
 * Hands work from other threads to the thread that drains, under one short lock. Posted work runs
 * at the next drain; a ticket from Expect carries the number of the drain that must run it, and
 * that drain blocks until Fill has supplied the work.
 */
#include "platform/engine/MainThreadQueue.h"

#include <algorithm>

namespace engine {

struct MainThreadQueue::Ticket::Slot {
    std::mutex mutex;
    std::condition_variable filled;
    std::function<void()> work;
    bool done = false;
};

void MainThreadQueue::Ticket::Fill(std::function<void()> work) const {
    if (!slot_) return; // moved from
    {
        std::lock_guard lock(slot_->mutex);
        if (slot_->done) return;
        slot_->work = std::move(work);
        slot_->done = true;
    }
    slot_->filled.notify_all();
}

void MainThreadQueue::Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
}

MainThreadQueue::Ticket MainThreadQueue::Expect() {
    Ticket ticket;
    ticket.slot_ = std::make_shared<Ticket::Slot>();
    std::lock_guard lock(mutex_);
    // With 5 drains done and a hand-over of 3 frames the ticket is due at drain 8; a setting of 0
    // counts as 1, the next drain.
    expected_.emplace_back(drains_ + std::max<std::uint32_t>(handOverFrames_, 1), ticket.slot_);
    return ticket;
}

std::size_t MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    std::vector<std::shared_ptr<Ticket::Slot>> due;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
        const std::uint64_t now = ++drains_;
        auto notDue = std::stable_partition(expected_.begin(), expected_.end(),
                                            [&](const auto& e) { return e.first <= now; });
        for (auto it = expected_.begin(); it != notDue; ++it)
            due.push_back(std::move(it->second));
        expected_.erase(expected_.begin(), notDue);
    }
    // The lock is released by now, so work may call Post or Expect without deadlocking; what it
    // adds lands in the lists for a later drain.
    for (auto& work : batch)
        work();
    for (const auto& slot : due) {
        std::function<void()> work;
        {
            std::unique_lock lock(slot->mutex);
            slot->filled.wait(lock, [&] { return slot->done; });
            work = std::move(slot->work);
        }
        if (work) work();
    }
    return batch.size() + due.size();
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size() + expected_.size();
}

} // namespace engine
