// Frame update: a whole Engine::Frame over 1,000, 10,000 and 100,000 objects with one component
// each (four kinds in a shuffled order, each reading the frame time through the engine), beside a
// bare loop of virtual calls over the same kinds of heap objects in the same order. The engine
// figure includes everything a frame does besides the hooks; a loop calling OnFrame on the
// engine's own components directly tells the frame loop from where the components live.
#include "bench/Bench.h"
#include "bench/Kinds.h"

#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace bench {

namespace {

// The whole frame: queue drain, starts, the fixed step, OnFrame of every component, tweens, due
// routines, both gui passes and the end of the frame (destroys, list compaction, store check).
void EngineFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    for (int kind : ShuffledKinds(count))
        AddKind(engine.CreateObject("object"), kind);
    engine.Frame(kFrameSeconds); // the starts: from here on every frame is a steady one
    for (auto _ : state)
        engine.Frame(kFrameSeconds);
    SetPerItemCounters(state, count);
}

// The same components, made the same way, called in a plain loop: what is left of the engine
// figure over the bare one once the frame loop is taken away is the cost of where they live.
void DirectHookCalls(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::Engine engine;
    std::vector<engine::Component*> components;
    for (int kind : ShuffledKinds(count)) {
        auto& o = engine.CreateObject("object");
        AddKind(o, kind);
        components.push_back(&o.ComponentAt(0));
    }
    engine.Frame(kFrameSeconds); // the starts, and a frame time to read
    for (auto _ : state) {
        for (engine::Component* c : components)
            c->OnFrame();
        benchmark::ClobberMemory();
    }
    SetPerItemCounters(state, count);
}

void BareVirtualLoop(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<BareBase>> objects;
    objects.reserve(static_cast<std::size_t>(count));
    for (int kind : ShuffledKinds(count))
        objects.push_back(MakeBareKind(kind));
    float dt = static_cast<float>(kFrameSeconds);
    for (auto _ : state) {
        benchmark::DoNotOptimize(dt); // read each frame, as a clock would give it
        for (const auto& object : objects)
            object->Tick(dt);
        benchmark::ClobberMemory();
    }
    SetPerItemCounters(state, count);
}

} // namespace

void RegisterFrameBenchmarks() {
    for (int count : {1000, 10000, 100000}) { // each size beside its bare loop
        benchmark::RegisterBenchmark("Frame/EngineFrame", EngineFrame)->Arg(count)->UseRealTime();
        benchmark::RegisterBenchmark("Frame/DirectHookCalls", DirectHookCalls)
            ->Arg(count)
            ->UseRealTime();
        benchmark::RegisterBenchmark("Frame/BareVirtualLoop", BareVirtualLoop)
            ->Arg(count)
            ->UseRealTime();
    }
}

} // namespace bench
