// Runs routines and delayed calls. Timers sit in one heap ordered by due time, so a frame with
// thousands of pending waits costs a look at the top; a due entry costs one pop and a resume.
// Main thread only.
#pragma once

#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine until its first wait; the routine then belongs to `owner`.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    // Ends every routine of the components of `object` (not of its children).
    void StopAllOf(SceneObject& object);
    void StopAllOf(Component& owner);
    bool IsRunning(RoutineId id) const;
    std::size_t RunningCount() const { return running_; }

    // Calls `operation` by name on `target` once game time reaches `dueNanos`, unless the
    // component is destroyed by then.
    void CallLater(Component& target, std::string operation, std::int64_t dueNanos);
    // Drops the pending delayed calls of `operation` (all of them when empty) on `target`.
    void CancelCalls(const Component& target, std::string_view operation);
    std::size_t PendingCalls() const { return pendingCalls_; }
    std::size_t PendingTimers() const { return timers_.size(); }

    // Resumes what is due at game time `nowNanos`: timers, then next-frame and condition waits.
    // Entries added while this runs wait for the next frame.
    void RunDue(std::int64_t nowNanos);

    // Used by the awaiters of Routine.h.
    void WaitUntilTime(std::uint32_t slot, std::int64_t dueNanos);
    void WaitNextFrame(std::uint32_t slot);
    void WaitForCondition(std::uint32_t slot, std::function<bool()> condition);
    std::int64_t Now() const { return now_; }
    void SetNow(std::int64_t nowNanos) { now_ = nowNanos; }

private:
    struct Slot {
        Routine::Handle handle;
        std::uint32_t generation = 1;
        std::uint32_t waitToken = 0;     // next-frame and condition waits
        std::uint32_t timerSequence = 0; // the timer it waits on, while onTimer
        HandleId owner;
        SceneObject* object = nullptr;
        std::uint32_t prev = 0, next = 0; // the object's list; also the free list (next)
        bool running = false;
        bool cancelled = false;
        bool used = false;
        bool onTimer = false;
    };
    // A pending timer in 16 bytes, so a frame's pops and pushes stay within few cache lines. It
    // is current while its routine or call still waits on this very sequence number.
    struct Timer {
        std::int64_t due;
        std::uint32_t sequence; // order of setting: equal due times run first set, first run
        std::uint32_t target;   // routine slot, or delayed-call slot with kCallTimer set
        bool operator>(const Timer& o) const {
            return due != o.due ? due > o.due : sequence > o.sequence;
        }
        bool operator<(const Timer& o) const { return o > *this; }
    };
    static constexpr std::uint32_t kCallTimer = 1u << 31;
    struct Call {
        HandleId target;
        std::string operation;
        std::uint32_t timerSequence = 0;
        std::uint32_t nextFree = 0;
        bool used = false;
    };
    struct Waiting {
        std::uint32_t slot;
        std::uint32_t token;
        std::function<bool()> condition;
    };

    std::uint32_t AllocateSlot();
    void Resume(std::uint32_t slot);
    void Free(std::uint32_t slot);
    void Cancel(std::uint32_t slot);
    bool IsCurrentWait(std::uint32_t slot, std::uint32_t token) const;
    bool IsCurrentTimer(const Timer& timer) const;
    void PushTimer(std::int64_t dueNanos, std::uint32_t target);
    void RenumberTimers();
    Timer PopTimer();
    void FreeCall(std::uint32_t index);

    std::vector<Slot> slots_ = std::vector<Slot>(1);
    std::uint32_t freeSlots_ = 0;
    std::size_t running_ = 0;
    std::vector<Timer> timers_; // min-heap
    std::vector<Call> calls_ = std::vector<Call>(1);
    std::uint32_t freeCalls_ = 0;
    std::size_t pendingCalls_ = 0;
    std::vector<Waiting> nextFrame_;
    std::vector<Waiting> conditions_;
    std::uint32_t sequence_ = 0;
    std::int64_t now_ = 0;
};

} // namespace engine
