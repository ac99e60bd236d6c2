// Routines: timed sequences written as C++20 coroutines and run by the engine's scheduler on
// the main thread. A routine belongs to a component; it ends when it returns, when it is
// stopped, or when its object is hidden or destroyed. Waits count game time, so they stand
// still while the time scale is 0.
//
//   engine::Routine CloseMenu() { co_await engine::WaitSeconds{1.0}; Object().SetActive(false); }
#pragma once

#include "platform/engine/AsyncOperation.h"

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Scheduler;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        std::uint32_t slot = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Identifies one started routine; stale once it has ended.
struct RoutineId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    friend bool operator==(RoutineId, RoutineId) = default;
    explicit operator bool() const { return slot != 0; }
};

// Resumes once `seconds` of game time have passed (in the first frame at or past the moment).
struct WaitSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// Resumes in the first frame in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await on an asynchronous operation resumes in the first frame after it completed.
inline WaitUntil operator co_await(const AsyncOperation& operation) {
    return WaitUntil{[operation] { return operation.IsDone(); }};
}

} // namespace engine
