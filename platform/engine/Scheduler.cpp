/*
 * Runs coroutines and delayed calls by game time. A started routine takes a slot, joins the list
 * headed by its object and runs until its first wait, which puts the slot on the timer heap, the
 * next-frame list or the condition list. RunDue then serves those three in that order. Stopping a
 * routine leaves its wait entries behind; a token or sequence number tells such stale entries from
 * current ones when they come up. Index 0 means none for both slots and calls.
 */
#include "platform/engine/Scheduler.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace engine {

Scheduler::~Scheduler() {
    // Objects may already be gone: destroy the frames without touching their lists.
    for (Slot& s : slots_)
        if (s.used && s.handle) s.handle.destroy();
}

// Free slots are chained through next, the same field that links the routines of an object while a
// slot is in use.
std::uint32_t Scheduler::AllocateSlot() {
    if (freeSlots_ != 0) {
        const std::uint32_t slot = freeSlots_;
        freeSlots_ = slots_[slot].next;
        return slot;
    }
    slots_.emplace_back();
    return static_cast<std::uint32_t>(slots_.size() - 1);
}

// Runs the routine up to its first wait before returning, so the id may already be stale if it
// never waited.
RoutineId Scheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    SceneObject& object = owner.Object();
    if (!owner.IsAlive() || !object.ActiveInHierarchy()) {
        LogWarning("routine not started: '" + object.Name() + "' is hidden or destroyed");
        // Release took the handle from the Routine, so nothing else would destroy the coroutine on
        // this path.
        handle.destroy();
        return {};
    }
    const std::uint32_t slot = AllocateSlot();
    Slot& s = slots_[slot];
    s.handle = handle;
    s.owner = owner.Handle();
    s.object = &object;
    s.used = true;
    s.running = false;
    s.cancelled = false;
    s.prev = 0;
    s.next = object.routineHead_;
    // New routines go to the front of the object's list, so the walks in StopAllOf meet the newest
    // first.
    if (s.next != 0) slots_[s.next].prev = slot;
    object.routineHead_ = slot;
    // The awaiters read both promise fields, so they must be set before the first resume.
    handle.promise().scheduler = this;
    handle.promise().slot = slot;
    ++running_;
    // Taken before running, because Free raises the generation if the routine ends at once.
    const RoutineId id{slot, s.generation};
    Resume(slot);
    return id;
}

void Scheduler::Resume(std::uint32_t slot) {
    Routine::Handle handle = slots_[slot].handle;
    // While this is set, Cancel only marks the slot, since destroying a coroutine that is
    // executing is undefined behaviour.
    slots_[slot].running = true;
    // Raised before the resume so that the next wait records the new value: an entry left with
    // token 4 no longer matches once the slot is at 5.
    ++slots_[slot].waitToken; // whatever it waited on is now spent
    slots_[slot].onTimer = false;
    handle.resume();
    Slot& s = slots_[slot]; // the table may have grown while it ran
    s.running = false;
    if (handle.done() || s.cancelled) Free(slot);
}

void Scheduler::Free(std::uint32_t slot) {
    Slot& s = slots_[slot];
    // Makes a second call for the same slot harmless.
    if (!s.used) return;
    Routine::Handle handle = s.handle;
    if (s.prev != 0) {
        slots_[s.prev].next = s.next;
    } else if (s.object && s.object->routineHead_ == slot) {
        s.object->routineHead_ = s.next;
    }
    if (s.next != 0) slots_[s.next].prev = s.prev;
    s.used = false;
    s.cancelled = false;
    s.handle = {};
    s.object = nullptr;
    s.owner = {};
    s.onTimer = false;
    s.prev = 0;
    // An id of slot 3, generation 0 stops matching once this reads 1. The wait token is
    // deliberately not reset, so entries left by this routine cannot match the slot's next user.
    ++s.generation;
    s.next = freeSlots_;
    freeSlots_ = slot;
    --running_;
    handle.destroy(); // last: the frame's locals may start or stop other routines
}

// A routine may stop itself, for instance by hiding its own object. It then runs on to its next
// suspension, though IsRunning already reports false.
void Scheduler::Cancel(std::uint32_t slot) {
    Slot& s = slots_[slot];
    if (!s.used) return;
    if (s.running) {
        s.cancelled = true; // freed as soon as it suspends
        return;
    }
    Free(slot);
}

void Scheduler::Stop(RoutineId id) {
    if (id.slot == 0 || id.slot >= slots_.size()) return;
    if (slots_[id.slot].generation == id.generation) Cancel(id.slot);
}

bool Scheduler::IsRunning(RoutineId id) const {
    return id.slot != 0 && id.slot < slots_.size() && slots_[id.slot].used &&
           slots_[id.slot].generation == id.generation && !slots_[id.slot].cancelled;
}

void Scheduler::StopAllOf(SceneObject& object) {
    for (std::uint32_t slot = object.routineHead_; slot != 0;) {
        // Read before cancelling, because Free reuses next for the free list.
        const std::uint32_t next = slots_[slot].next;
        Cancel(slot);
        slot = next;
    }
}

void Scheduler::StopAllOf(Component& owner) {
    const HandleId id = owner.Handle();
    for (std::uint32_t slot = owner.Object().routineHead_; slot != 0;) {
        const std::uint32_t next = slots_[slot].next;
        // The list holds the routines of every component on the object, so the owner has to be
        // compared.
        if (slots_[slot].owner == id) Cancel(slot);
        slot = next;
    }
}

bool Scheduler::IsCurrentWait(std::uint32_t slot, std::uint32_t token) const {
    const Slot& s = slots_[slot];
    return s.used && !s.cancelled && !s.running && s.waitToken == token;
}

bool Scheduler::IsCurrentTimer(const Timer& timer) const {
    const Slot& s = slots_[timer.target];
    // The sequence number stays in the slot after its timer fires, so onTimer is needed to show
    // that a timer is still awaited.
    return s.used && !s.cancelled && !s.running && s.onTimer && s.timerSequence == timer.sequence;
}

void Scheduler::PushTimer(std::int64_t dueNanos, std::uint32_t target) {
    timers_.push_back(Timer{dueNanos, sequence_++, target});
    // The greater comparison puts the smallest timer at the front, where RunDue looks for the
    // earliest due time.
    std::push_heap(timers_.begin(), timers_.end(), std::greater<>{});
}

// Sequence numbers restart from 0 long before they could wrap, in the same order: the timers
// sorted (a sorted list is a heap too) and those still current told their new numbers.
void Scheduler::RenumberTimers() {
    std::sort(timers_.begin(), timers_.end(), std::less<>{});
    auto ownerOf = [this](const Timer& timer) -> std::uint32_t& {
        return (timer.target & kCallTimer) ? calls_[timer.target & ~kCallTimer].timerSequence
                                           : slots_[timer.target].timerSequence;
    };
    // Comparing while renumbering could mix old and new numbers: if a slot's current timer went
    // from 90 to 7, a stale timer of that slot still numbered 7 would look current.
    std::vector<bool> current(timers_.size()); // judged on the old numbers before any changes
    for (std::size_t i = 0; i < timers_.size(); ++i)
        current[i] = ownerOf(timers_[i]) == timers_[i].sequence;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        timers_[i].sequence = static_cast<std::uint32_t>(i);
        if (current[i]) ownerOf(timers_[i]) = timers_[i].sequence;
    }
    sequence_ = static_cast<std::uint32_t>(timers_.size());
}

Scheduler::Timer Scheduler::PopTimer() {
    std::pop_heap(timers_.begin(), timers_.end(), std::greater<>{});
    const Timer timer = timers_.back();
    timers_.pop_back();
    return timer;
}

void Scheduler::WaitUntilTime(std::uint32_t slot, std::int64_t dueNanos) {
    Slot& s = slots_[slot];
    // A routine stopped while running is freed right after this suspension, so queueing its wait
    // would be pointless.
    if (s.cancelled) return;
    s.onTimer = true;
    // This is the number PushTimer is about to hand out, so it must be read before that call.
    s.timerSequence = sequence_;
    PushTimer(dueNanos, slot);
}

void Scheduler::WaitNextFrame(std::uint32_t slot) {
    if (slots_[slot].cancelled) return;
    // The token ties the entry to this one wait, since the slot may be freed and reused before the
    // entry is looked at.
    nextFrame_.push_back(Waiting{slot, slots_[slot].waitToken, {}});
}

void Scheduler::WaitForCondition(std::uint32_t slot, std::function<bool()> condition) {
    if (slots_[slot].cancelled) return;
    conditions_.push_back(Waiting{slot, slots_[slot].waitToken, std::move(condition)});
}

void Scheduler::CallLater(Component& target, std::string operation, std::int64_t dueNanos) {
    std::uint32_t index = freeCalls_;
    if (index != 0) {
        freeCalls_ = calls_[index].nextFree;
    } else {
        calls_.emplace_back();
        index = static_cast<std::uint32_t>(calls_.size() - 1);
    }
    Call& call = calls_[index];
    call.target = target.Handle();
    call.operation = std::move(operation);
    call.used = true;
    // Records are reused after a cancel, and this number keeps the old timer from firing the new
    // call.
    call.timerSequence = sequence_;
    ++pendingCalls_;
    // The flag bit tells RunDue that the rest of the target is an index into calls_, not a slot.
    PushTimer(dueNanos, index | kCallTimer);
}

// The timer stays on the heap and is skipped when it comes due, as the record is unused or carries
// another number.
void Scheduler::FreeCall(std::uint32_t index) {
    Call& call = calls_[index];
    call.used = false;
    call.operation.clear();
    call.nextFree = freeCalls_;
    freeCalls_ = index;
    --pendingCalls_;
}

// An empty operation name cancels every pending call of the target.
void Scheduler::CancelCalls(const Component& target, std::string_view operation) {
    for (std::uint32_t i = 1; i < calls_.size(); ++i) {
        const Call& call = calls_[i];
        if (call.used && call.target == target.Handle() &&
            (operation.empty() || call.operation == operation))
            FreeCall(i);
    }
}

namespace {
// Like a hook, a delayed call that fails ends only itself.
void RunDelayedCall(Component& component, const std::string& operation) {
    const std::string& name = component.Object().Name();
    try {
        if (!component.CallOperation(operation, {}))
            LogWarning("delayed call: '" + name + "' has no operation '" + operation + "'");
    } catch (const std::exception& e) {
        LogError("delayed call " + operation + " of '" + name + "' failed: " + e.what());
    } catch (...) {
        LogError("delayed call " + operation + " of '" + name + "' failed");
    }
}
} // namespace

// Expects to be called once a frame with the current game time.
void Scheduler::RunDue(std::int64_t nowNanos) {
    now_ = nowNanos;
    if (sequence_ >= kCallTimer) RenumberTimers();
    // Timers set during this pass get numbers from here up and are set aside. If the limit is 12,
    // a routine that waits 0 seconds gets 12 or more and resumes in the next call, so it cannot
    // keep this loop going forever.
    const std::uint32_t limit = sequence_;
    std::vector<Timer> joinedThisPass;
    while (!timers_.empty() && timers_.front().due <= nowNanos) {
        const Timer timer = PopTimer();
        if (timer.sequence >= limit) {
            joinedThisPass.push_back(timer);
            continue;
        }
        if (timer.target & kCallTimer) {
            const std::uint32_t index = timer.target & ~kCallTimer;
            Call& call = calls_[index];
            if (!call.used || call.timerSequence != timer.sequence) continue;
            // Target and name are taken out and the record freed before the call, because the
            // operation may itself schedule calls, reusing this record or growing the table.
            const HandleId target = call.target;
            const std::string operation = std::move(call.operation);
            FreeCall(index);
            // Resolved only when due, so a call whose component is gone is dropped silently.
            if (auto* component = static_cast<Component*>(HandleTable::Resolve(target)))
                RunDelayedCall(*component, operation);
        } else if (IsCurrentTimer(timer)) {
            Resume(timer.target);
        }
    }
    for (const Timer& timer : joinedThisPass) {
        timers_.push_back(timer); // keeps its number: still before those set after it
        // Put back only after the loop; earlier they would be popped again at once.
        std::push_heap(timers_.begin(), timers_.end(), std::greater<>{});
    }

    std::vector<Waiting> frameWaits;
    // Resumed routines may add to nextFrame_, so the loop walks a list of its own.
    frameWaits.swap(nextFrame_);
    for (const Waiting& w : frameWaits)
        if (IsCurrentWait(w.slot, w.token)) Resume(w.slot);

    std::vector<Waiting> conditions;
    // Swapped out for the same reason: resumed routines may add conditions, which then join the
    // unmet ones put back below.
    conditions.swap(conditions_);
    for (Waiting& w : conditions) {
        // Checked before calling the condition, so one belonging to a stopped routine is dropped
        // without being run.
        if (!IsCurrentWait(w.slot, w.token)) continue;
        if (w.condition()) {
            Resume(w.slot);
        } else {
            conditions_.push_back(std::move(w));
        }
    }
}

} // namespace engine
