// Frame update: a whole Engine::Frame over 10,000 objects with one component each (four kinds
// interleaved in creation order), beside a bare loop of virtual calls over the same four kinds
// of heap objects. The engine figure includes everything a frame does besides the hooks; a loop
// calling OnFrame on the engine's own components directly tells the frame loop from the memory.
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
    for (int i = 0; i < count; ++i)
        AddKind(engine.CreateObject("object"), i);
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
    for (int i = 0; i < count; ++i) {
        auto& o = engine.CreateObject("object");
        AddKind(o, i);
        components.push_back(&o.ComponentAt(0));
    }
    engine.Frame(kFrameSeconds);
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
    for (int i = 0; i < count; ++i)
        objects.push_back(MakeBareKind(i));
    for (auto _ : state) {
        for (const auto& object : objects)
            object->Tick();
        benchmark::ClobberMemory();
    }
    SetPerItemCounters(state, count);
}

} // namespace

void RegisterFrameBenchmarks() {
    benchmark::RegisterBenchmark("Frame/EngineFrame", EngineFrame)->Arg(10000)->UseRealTime();
    benchmark::RegisterBenchmark("Frame/DirectHookCalls", DirectHookCalls)
        ->Arg(10000)
        ->UseRealTime();
    benchmark::RegisterBenchmark("Frame/BareVirtualLoop", BareVirtualLoop)
        ->Arg(10000)
        ->UseRealTime();
}

} // namespace bench
