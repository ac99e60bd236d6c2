/*
 * Connects the awaitable waits to the scheduler: each suspension passes the routine's slot, read
 * from its promise, to the matching wait list. Scheduler::Start fills in the promise before the
 * first resume, so both fields are set here.
 */
#include "platform/engine/Routine.h"

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scheduler.h"

#include <exception>
#include <string>

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Like any other hook, an error ends only the routine that raised it.
    try {
        // Rethrowing recovers the error's type. Swallowing it afterwards lets the coroutine reach
        // its final suspend, where Scheduler::Resume finds it done and frees it.
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine ended by an error: ") + e.what());
    } catch (...) {
        LogError("routine ended by an unknown error");
    }
}

void WaitSeconds::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.scheduler->WaitUntilTime(promise.slot,
                                     promise.scheduler->Now() + Clock::ToNanos(seconds));
}

void NextFrame::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.scheduler->WaitNextFrame(promise.slot);
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
    auto& promise = handle.promise();
    promise.scheduler->WaitForCondition(promise.slot, condition);
}

} // namespace engine
