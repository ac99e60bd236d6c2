// The whole game loop headless and unthrottled, as `fps-missions --script` runs it: start-up,
// the menu, level selection, the shop, then missions 1, 2 and 3 won in a row. Once on an
// in-memory store beside as many frames of an empty engine, and once on a durable store in a
// fresh data folder, its saves timed as they happen, beside the bare durable writes of the very
// documents those saves wrote.
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "bench/Bench.h"
#include "bench/DurableWrite.h"
#include "content/Scenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PreferenceStore.h"
#include "platform/engine/StoreFile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

constexpr int kSaveRounds = 5;

// One run of the script on a fresh engine with `settings`; the frames it took, or -1 with the
// reason in the state.
long long RunScript(benchmark::State& state, engine::EngineSettings settings) {
    static const ScriptDriver::Parsed script = ScriptDriver::Parse(kToMissionThree);
    engine::Engine game(std::move(settings));
    auto& tail = static_cast<LogTail&>(game.Logs().AddSink(std::make_unique<LogTail>()));
    content::RegisterScenes(game);
    game.LoadScene(content::kFirstScene);
    HeadlessLoop loop(game, std::nullopt);
    std::ostringstream out;
    if (ScriptDriver(game, loop, tail, out).Run(script.commands) != 0) {
        state.SkipWithError(out.str().c_str());
        return -1;
    }
    return loop.Frames();
}

void ScriptToMissionThree(benchmark::State& state) {
    long long frames = 0;
    for (auto _ : state) {
        const long long run = RunScript(state, engine::EngineSettings{});
        if (run < 0) break;
        frames += run;
    }
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// Every document the durable run's saves wrote, in order: what the bare writes write again.
std::vector<std::string>& SavedDocuments() {
    static std::vector<std::string> documents;
    return documents;
}

// The store of a fresh data folder, as the program makes it, with each save timed from the
// moment it starts writing to the moment the file holds the entries.
struct TimedStore {
    std::chrono::nanoseconds saving{0};
    int saves = 0;
    std::vector<std::string>* record = nullptr; // the documents, when asked for

    std::unique_ptr<engine::PreferenceStore> Make(const std::filesystem::path& folder) {
        auto store = std::make_unique<engine::PreferenceStore>(
            std::make_unique<engine::StoreFile>(folder / "preferences.json"));
        store->SetWriteWatcher([this, started = std::chrono::steady_clock::time_point{}](
                                   const engine::StoreEntries& entries, bool written) mutable {
            if (!written) {
                started = std::chrono::steady_clock::now();
                return;
            }
            saving += std::chrono::steady_clock::now() - started;
            ++saves;
            if (record) record->push_back(engine::StoreFile::Serialize(entries));
        });
        return store;
    }
};

void DurableScriptToMissionThree(benchmark::State& state) {
    double savingMs = 0, saves = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path folder = FreshFolder("loop-data");
        TimedStore timed;
        if (SavedDocuments().empty()) timed.record = &SavedDocuments();
        engine::EngineSettings settings;
        settings.store = timed.Make(folder);
        state.ResumeTiming();
        if (RunScript(state, std::move(settings)) < 0) break;
        savingMs += std::chrono::duration<double, std::milli>(timed.saving).count();
        saves += timed.saves;
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["saves"] = benchmark::Counter(saves, perRun);
    state.counters["saves_ms"] = benchmark::Counter(savingMs, perRun);
}

// The same documents written again, each by the bare durable write, into a fresh folder.
void BareSaves(benchmark::State& state) {
    if (SavedDocuments().empty()) { // run on its own: the documents come from one durable run
        TimedStore timed;
        timed.record = &SavedDocuments();
        engine::EngineSettings settings;
        settings.store = timed.Make(FreshFolder("loop-data"));
        if (RunScript(state, std::move(settings)) < 0) return;
    }
    const std::vector<std::string>& documents = SavedDocuments();
    double ms = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::filesystem::path file = FreshFolder("loop-bare") / "preferences.json";
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        for (const std::string& document : documents) {
            if (const std::string failed = BareDurableWrite(file, document); !failed.empty()) {
                state.SkipWithError(failed.c_str());
                return;
            }
        }
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
                  .count();
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["saves"] = static_cast<double>(documents.size());
    state.counters["saves_ms"] = benchmark::Counter(ms, perRun);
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
    // The disk wanders over seconds: durable runs and bare writes alternate, and the goal table
    // takes the median of the rounds.
    for (int round = 0; round < kSaveRounds; ++round) {
        for (auto* b : {benchmark::RegisterBenchmark("Loop/DurableScriptToMissionThree",
                                                     DurableScriptToMissionThree),
                        benchmark::RegisterBenchmark("Loop/BareSaves", BareSaves)})
            b->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(0.5)->Repetitions(1);
    }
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
