// The whole game loop headless and unthrottled, as `fps-missions --script` runs it: start-up,
// the menu, level selection, the shop, then missions 1, 2 and 3 won in a row, on an in-memory
// store. Goal (issue 6): under one second of wall time per run.
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "bench/Bench.h"
#include "content/Scenes.h"
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>

namespace bench {

namespace {

constexpr const char* kToMissionThree = R"(wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
press SelectBtn
wait 3
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
press NextBtn
wait 4
kill all
wait 5
expect store.kHighestLevel 4
)";

void ScriptToMissionThree(benchmark::State& state) {
    const ScriptDriver::Parsed script = ScriptDriver::Parse(kToMissionThree);
    long long frames = 0;
    for (auto _ : state) {
        engine::Engine game(engine::EngineSettings{});
        auto& tail = static_cast<LogTail&>(game.Logs().AddSink(std::make_unique<LogTail>()));
        content::RegisterScenes(game);
        game.LoadScene(content::kFirstScene);
        HeadlessLoop loop(game, std::nullopt);
        std::ostringstream out;
        if (ScriptDriver(game, loop, tail, out).Run(script.commands) != 0) {
            state.SkipWithError(out.str().c_str());
            break;
        }
        frames += loop.Frames();
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// The baseline: as many frames of an engine with nothing in it.
void BareFrames(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine game(engine::EngineSettings{});
        for (long long i = 0; i < state.range(0); ++i)
            game.Frame(HeadlessLoop::kFrameSeconds);
    }
}

} // namespace

void RegisterLoopBenchmarks() {
    benchmark::RegisterBenchmark("Loop/ScriptToMissionThree", ScriptToMissionThree)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // The script's frame count: 3 + 1.5 + 1.5 + 3 + 5 + 2 x (4 + 5) seconds at 60 a second.
    benchmark::RegisterBenchmark("Loop/BareFrames", BareFrames)
        ->Arg(1920)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace bench
