// Shared pieces of the fps-bench program: the registration entry point of each benchmark file
// (main registers them in a fixed order, memory first, see Main.cpp), the frame length used by
// every engine benchmark and the per-item counters.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

// Seconds of wall time per stepped frame; also the default fixed step, so one fixed step a frame.
inline constexpr double kFrameSeconds = 0.02;

// items_per_second, and time_per_item in seconds (shown as e.g. 4.5n): the time of an iteration
// over the items it handled. Both use real time for benchmarks registered with UseRealTime.
inline void SetPerItemCounters(benchmark::State& state, std::int64_t itemsPerIteration) {
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * itemsPerIteration);
    state.counters["time_per_item"] = benchmark::Counter(
        static_cast<double>(itemsPerIteration),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RegisterMemoryBenchmarks();
void RegisterFrameBenchmarks();
void RegisterRoutineBenchmarks();
void RegisterCopyBenchmarks();
void RegisterStoreBenchmarks();
void RegisterLoopBenchmarks();

// Names the folder and filesystem of the durable-save benchmarks in the run's context.
void DescribeStoreFolder();

} // namespace bench
