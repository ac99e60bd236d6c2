// The whole game loop headless and unthrottled, as `fps-missions --script` runs it: start-up,
// the menu, level selection, the shop, then missions 1, 2 and 3 won in a row. Once on an
// in-memory store beside as many frames of an empty engine, and once on a durable store in a
// fresh data folder, its saves timed as they happen, each beside a bare durable write of the very
// document it wrote.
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

namespace bench {

namespace {

// Each `tap 1232 672` closes the interstitial that stands over the screen there, as a player does.
constexpr const char* kToMissionThree = R"(wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
tap 1232 672
press SelectBtn
wait 3
kill all
wait 5
tap 1232 672
press NextBtn
wait 4
kill all
wait 5
tap 1232 672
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

// The baseline: as many frames of an engine with nothing in it.
void BareFrames(benchmark::State& state) {
    for (auto _ : state) {
        engine::Engine game(engine::EngineSettings{});
        for (long long i = 0; i < state.range(0); ++i)
            game.Frame(HeadlessLoop::kFrameSeconds);
    }
}

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The store of a fresh data folder, as the program makes it, with each save timed from the
// moment it starts writing to the moment the file holds the entries. Beside every save, the very
// document it writes is written again by the bare durable write into a folder of its own, within
// milliseconds of the save, so both meet the same disk: before the save for even saves, after it
// for odd ones, so neither always finds the disk just flushed.
struct PairedSaves {
    Clock::duration saving{0}, bare{0};
    int saves = 0;
    std::string failed;

    std::unique_ptr<engine::PreferenceStore> Make(const std::filesystem::path& folder,
                                                  const std::filesystem::path& bareFile) {
        auto store = std::make_unique<engine::PreferenceStore>(
            std::make_unique<engine::StoreFile>(folder / "preferences.json"));
        store->SetWriteWatcher([this, bareFile, started = Clock::time_point{}](
                                   const engine::StoreEntries& entries, bool written) mutable {
            if (!written) {
                if (saves % 2 == 0) WriteBare(bareFile, entries);
                started = Clock::now();
                return;
            }
            saving += Clock::now() - started;
            if (saves % 2 == 1) WriteBare(bareFile, entries);
            ++saves;
        });
        return store;
    }

    void WriteBare(const std::filesystem::path& file, const engine::StoreEntries& entries) {
        const std::string document = engine::StoreFile::Serialize(entries);
        const Clock::time_point start = Clock::now();
        if (std::string step = BareDurableWrite(file, document); !step.empty()) failed = step;
        bare += Clock::now() - start;
    }
};

// The loop's time excludes the bare writes made beside its saves.
void DurableScriptToMissionThree(benchmark::State& state) {
    double savingMs = 0, bareMs = 0, saves = 0;
    for (auto _ : state) {
        const std::filesystem::path folder = FreshFolder("loop-data");
        const std::filesystem::path bareFile = FreshFolder("loop-bare") / "preferences.json";
        PairedSaves paired;
        engine::EngineSettings settings;
        settings.store = paired.Make(folder, bareFile);
        const Clock::time_point start = Clock::now();
        if (RunScript(state, std::move(settings)) < 0) break;
        if (!paired.failed.empty()) {
            state.SkipWithError(("a bare write failed: " + paired.failed).c_str());
            break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(Clock::now() - start - paired.bare).count());
        savingMs += Ms(paired.saving);
        bareMs += Ms(paired.bare);
        saves += paired.saves;
    }
    const auto perRun = benchmark::Counter::kAvgIterations;
    state.counters["saves"] = benchmark::Counter(saves, perRun);
    state.counters["saves_ms"] = benchmark::Counter(savingMs, perRun);
    state.counters["bare_ms"] = benchmark::Counter(bareMs, perRun);
}

} // namespace

void RegisterLoopBenchmarks() {
    // The disk wanders over seconds: five rounds, and the goal table takes their median.
    for (int round = 0; round < kSaveRounds; ++round)
        benchmark::RegisterBenchmark("Loop/DurableScriptToMissionThree",
                                     DurableScriptToMissionThree)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MinTime(0.5)
            ->Repetitions(1);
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
