// Peak resident memory of the real program in a mission: fps-missions as a child on a script into
// mission 1 and ten seconds of it, windowed, beside the same run headless. The peak is the
// kernel's count for the child (ru_maxrss), the GL driver and shared libraries included; children
// start from the small launcher, not from the bench with its window.
#include "bench/window/WindowBench.h"

#include <benchmark/benchmark.h>

#include "bench/window/ChildLauncher.h"

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

namespace bench {

namespace {

namespace fs = std::filesystem;

struct ChildRun {
    std::string problem; // empty when the program ran the script to its end
    double peakMegabytes = 0;
    double launcherMegabytes = 0;
};

std::string LastLines(const fs::path& file) {
    std::ifstream in(file);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    constexpr std::size_t kShown = 600;
    return text.size() > kShown ? "..." + text.substr(text.size() - kShown) : text;
}

// The program on the mission script in `folder`, with a fresh data folder there and its output
// in output.txt there.
ChildRun RunProgram(ChildLauncher& launcher, const std::string& frontEnd, const fs::path& folder) {
    fs::remove_all(folder);
    fs::create_directories(folder / "data");
    const fs::path script = folder / "mission.script";
    std::ofstream(script) << kIntoMissionOne << "wait 10\n";
    const fs::path output = folder / "output.txt";

    const ChildLauncher::Result result =
        launcher.Run({FPS_MISSIONS_PROGRAM, frontEnd, "--script", script.string(), "--data-dir",
                      (folder / "data").string(), "--seed", "1"},
                     output.string());
    ChildRun run;
    if (!result.error.empty()) {
        run.problem = result.error;
    } else if (!WIFEXITED(result.status) || WEXITSTATUS(result.status) != 0) {
        run.problem = "fps-missions " + frontEnd + " did not run the script to its end (status " +
                      std::to_string(result.status) + "): " + LastLines(output);
    }
    run.peakMegabytes = static_cast<double>(result.peakKib) * 1024.0 / 1e6; // KiB to MB
    run.launcherMegabytes = static_cast<double>(result.launcherKib) * 1024.0 / 1e6;
    return run;
}

void PeakMemory(benchmark::State& state, ChildLauncher* launcher, const char* frontEnd) {
    ChildRun run;
    const fs::path folder = fs::path(FPS_BENCH_SCRATCH_DIR) / (std::string("peak") + frontEnd);
    for (auto _ : state)
        run = RunProgram(*launcher, frontEnd, folder);
    if (!run.problem.empty()) {
        state.SkipWithError(run.problem.c_str());
        return;
    }
    state.counters["peak_rss_mb"] = run.peakMegabytes;
    state.counters["launcher_rss_mb"] = run.launcherMegabytes;
    fs::remove_all(folder);
}

} // namespace

void RegisterPeakMemoryBenchmarks(ChildLauncher& launcher) {
    for (const auto& [name, frontEnd] : {std::pair{"Memory/WindowedMission", "--window"},
                                         std::pair{"Memory/HeadlessMission", "--headless"}})
        benchmark::RegisterBenchmark(name, PeakMemory, &launcher, frontEnd)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1)
            ->Repetitions(1);
}

} // namespace bench
