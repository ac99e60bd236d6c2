// Heap use per object: 10,000 objects with one component each (the four frame kinds, shuffled),
// after the frame that starts them, beside the bare heap objects of the frame baseline. Counted
// with the replaced operator new and with glibc's totals; runs first, in a fresh process state.
#include "bench/Bench.h"
#include "bench/HeapCounter.h"
#include "bench/Kinds.h"

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace {

void SetHeapCounters(benchmark::State& state, const HeapUse& use, double objects) {
    state.counters["bytes_per_object"] = static_cast<double>(use.liveBytes) / objects;
    state.counters["heap_bytes_per_object"] = static_cast<double>(use.allocatorBytes) / objects;
    state.counters["blocks_per_object"] = static_cast<double>(use.liveBlocks) / objects;
    state.counters["requested_bytes_per_object"] =
        static_cast<double>(use.requestedBytes) / objects;
}

// The engine is made before the window opens and ends after it closes, so the figure is what
// the objects add: objects, components, their names, the engine's lists and handle slots.
void EngineObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<int> kinds = ShuffledKinds(count);
    HeapUse use;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<engine::Engine> engine;
        engine.emplace();
        state.ResumeTiming();
        {
            HeapWindow window;
            for (int i = 0; i < count; ++i)
                AddKind(engine->CreateObject("enemy"), kinds[static_cast<std::size_t>(i)]);
            engine->Frame(kFrameSeconds); // runs the starts: every component joins the frame list
            use = window.Stop();
        }
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    SetHeapCounters(state, use, count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
    state.SetLabel("sizeof: object " + std::to_string(sizeof(engine::SceneObject)) +
                   ", component " + std::to_string(sizeof(Drifter)));
}

void BareObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const std::vector<int> kinds = ShuffledKinds(count);
    HeapUse use;
    for (auto _ : state) {
        std::vector<std::unique_ptr<BareBase>> objects;
        {
            HeapWindow window;
            for (int i = 0; i < count; ++i)
                objects.push_back(MakeBareKind(kinds[static_cast<std::size_t>(i)]));
            use = window.Stop();
        }
        benchmark::DoNotOptimize(objects.data());
        state.PauseTiming();
        objects.clear();
        state.ResumeTiming();
    }
    SetHeapCounters(state, use, count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}

} // namespace

void RegisterMemoryBenchmarks() {
    // One iteration, one repetition whatever the command line asks: the first 10,000 objects of
    // the process also grow the process-wide handle table, as they would in the game.
    benchmark::RegisterBenchmark("Memory/EngineObjects", EngineObjects)
        ->Arg(10000)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("Memory/BareObjects", BareObjects)
        ->Arg(10000)
        ->Iterations(1)
        ->Repetitions(1)
        ->Unit(benchmark::kMicrosecond);
}

} // namespace bench
