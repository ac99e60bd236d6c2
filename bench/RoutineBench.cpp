// Routine waits: the cost a frame pays for 10,000 pending game-time waits that are not due (beside
// the same frame with none), and the cost of resuming a due wait, beside a bare timer heap that
// resumes plain coroutines the same way.
#include "bench/Bench.h"

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

namespace bench {

namespace {

constexpr int kPending = 10000;

struct Holder : engine::ComponentOf<Holder> {};

engine::Routine WaitLong() {
    co_await engine::WaitSeconds{1e6};
}

// Due again in each frame: the wait is one frame long, so it comes due once a frame.
engine::Routine EveryFrame() {
    for (;;)
        co_await engine::WaitSeconds{kFrameSeconds};
}

void StartPending(Holder& holder, int count) {
    for (int i = 0; i < count; ++i)
        holder.StartRoutine(WaitLong());
}

// A frame with `range(0)` pending waits, none due; /0 is the same frame with none.
void PendingWaitsFrame(benchmark::State& state) {
    engine::Engine engine;
    auto& holder = engine.CreateObject("holder").Add<Holder>();
    StartPending(holder, static_cast<int>(state.range(0)));
    engine.Frame(kFrameSeconds);
    for (auto _ : state)
        engine.Frame(kFrameSeconds);
    state.counters["pending"] = static_cast<double>(engine.Routines().PendingTimers());
}

// `range(0)` routines come due in every frame, among 10,000 pending waits that do not. Per
// resume: the pop of its timer, the check that the wait is current, the coroutine resume, the
// routine's loop, and its next wait (the due time and the push of a new timer), plus its share
// of the frame.
void ResumeDue(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    engine::Engine engine;
    auto& holder = engine.CreateObject("holder").Add<Holder>();
    StartPending(holder, kPending);
    for (int i = 0; i < due; ++i)
        holder.StartRoutine(EveryFrame());
    engine.Frame(kFrameSeconds);
    for (auto _ : state)
        engine.Frame(kFrameSeconds);
    SetPerItemCounters(state, due);
}

// ---- the bare baseline: a min-heap of (due, order set, handle) and coroutines that wait on it.
// Equal due times resume in the order they were set, as the engine's do: without that, the many
// equal keys would make every comparison of the heap one the processor guesses right.

struct BareTimer {
    std::int64_t due;
    std::uint64_t sequence;
    std::coroutine_handle<> handle;
    bool operator>(const BareTimer& o) const {
        return due != o.due ? due > o.due : sequence > o.sequence;
    }
};

struct BareClock {
    std::int64_t now = 0;
    std::uint64_t sequence = 0;
    std::vector<BareTimer> heap;
    void Push(std::int64_t due, std::coroutine_handle<> handle) {
        heap.push_back(BareTimer{due, sequence++, handle});
        std::push_heap(heap.begin(), heap.end(), std::greater<>{});
    }
};

struct BareTask {
    struct promise_type {
        BareTask get_return_object() {
            return BareTask{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

struct BareWait {
    BareClock& clock;
    std::int64_t nanos;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { clock.Push(clock.now + nanos, h); }
    void await_resume() const noexcept {}
};

BareTask BareLoop(BareClock& clock, std::int64_t nanos) {
    for (;;)
        co_await BareWait{clock, nanos};
}

// The same heap shape as ResumeDue: 10,000 far timers and `range(0)` due in each frame.
void BareTimerResume(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    constexpr std::int64_t kStep = 20'000'000;
    BareClock clock;
    std::vector<BareTask> tasks;
    for (int i = 0; i < kPending + due; ++i) {
        const std::int64_t wait = i < kPending ? std::int64_t{1'000'000} * 1'000'000'000 : kStep;
        tasks.push_back(BareLoop(clock, wait));
        tasks.back().handle.resume(); // runs to its first wait
    }
    for (auto _ : state) {
        clock.now += kStep;
        const std::size_t limit = clock.heap.size(); // a frame resumes only what was due before
        for (std::size_t n = 0; n < limit && clock.heap.front().due <= clock.now; ++n) {
            std::pop_heap(clock.heap.begin(), clock.heap.end(), std::greater<>{});
            const BareTimer timer = clock.heap.back();
            clock.heap.pop_back();
            timer.handle.resume();
        }
    }
    for (BareTask& task : tasks)
        task.handle.destroy();
    SetPerItemCounters(state, due);
}

} // namespace

void RegisterRoutineBenchmarks() {
    benchmark::RegisterBenchmark("Routines/PendingWaitsFrame", PendingWaitsFrame)
        ->Arg(0)
        ->Arg(kPending)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Routines/ResumeDue", ResumeDue)->Arg(1)->Arg(1000)->UseRealTime();
    benchmark::RegisterBenchmark("Routines/BareTimerResume", BareTimerResume)
        ->Arg(1000)
        ->UseRealTime();
}

} // namespace bench
