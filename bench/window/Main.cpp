// Entry point of fps-render-bench: starts the launcher of the child runs, opens the one 1280 x 720
// window of the run (vertical sync off, so a frame costs what it draws), registers the frame
// benchmarks and then the child runs of the real program, and ends with the goal table. Without
// a display it says so and fails.
#include "bench/GoalReport.h"
#include "bench/window/ChildLauncher.h"
#include "bench/window/WindowBench.h"
#include "platform/render/FrontEnd.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using bench::Goal;

const std::vector<Goal> kWindowGoals = {
    {"mission frame, 22 enemies, 1280x720", "Window/MissionFrame/22", "Window/MissionFrame/22",
     Goal::Figure::Counter, "frame_ms", Goal::Limit::RatioAtMost, 4.0, "ms", 1, "empty_ms"},
    {"CPU at 60 frames a second, main menu", "Cpu/MainMenu", "Cpu/IdleWindow",
     Goal::Figure::Counter, "cores", Goal::Limit::AtMost, 0.3, "cores", 1, nullptr},
    {"CPU at 60 frames a second, mission", "Cpu/Mission", "Cpu/IdleWindow", Goal::Figure::Counter,
     "cores", Goal::Limit::AtMost, 1.5, "cores", 1, nullptr},
    {"peak memory, windowed mission", "Memory/WindowedMission", "Memory/HeadlessMission",
     Goal::Figure::Counter, "peak_rss_mb", Goal::Limit::AtMost, 150, "MB", 1, nullptr},
};

} // namespace

int main(int argc, char** argv) {
    // First of all, while this process is small: the children's peaks count what it holds.
    std::string launcherError;
    std::unique_ptr<bench::ChildLauncher> launcher = bench::ChildLauncher::Start(launcherError);
    if (!launcher) {
        std::cerr << "fps-render-bench: " << launcherError << "\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    render::FrontEnd::Settings settings;
    settings.window.title = "fps-render-bench";
    settings.window.vsync = false;
    // As the game runs for a player: frames are copied back only when one is to be saved.
    const char* shot = std::getenv("FPS_BENCH_SCREENSHOT");
    settings.keepFrames = shot && *shot;
    std::string reason;
    std::unique_ptr<render::FrontEnd> frontEnd = render::FrontEnd::Open(settings, reason);
    if (!frontEnd) {
        std::cerr << "fps-render-bench: needs a display (run it through tools/bench.sh): " << reason
                  << "\n";
        return 1;
    }
    render::Window& window = frontEnd->GetWindow();
    benchmark::AddCustomContext("renderer", window.RendererName());
    benchmark::AddCustomContext("window_pixels", std::to_string(window.PixelWidth()) + " x " +
                                                     std::to_string(window.PixelHeight()));

    // The frames first: the child runs open windows of their own, which take the focus.
    bench::RegisterWindowFrameBenchmarks(*frontEnd);
    bench::RegisterCpuBenchmarks(*frontEnd);
    bench::RegisterPeakMemoryBenchmarks(*launcher);

    bench::GoalReporter reporter(kWindowGoals, ::isatty(STDOUT_FILENO)
                                                   ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
