// CPU use per wall second of the window at its frame cap (60 frames a second), in the main menu
// and in a running mission of the real game, beside an idle window of this same program that
// only polls, clears and shows its frames at the same pace. Every thread of the process counts,
// the software renderer's too: tools/bench.sh runs them on two pinned cores for the goals. Each
// figure is the median of its rounds, beside the fewest and most cores a round kept busy.
#include "app/FramePacer.h"
#include "app/HeadlessLoop.h"
#include "app/WindowLoop.h"
#include "bench/window/WindowBench.h"
#include "content/Scenes.h"
#include "platform/engine/Engine.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/SyntheticInput.h"
#include "platform/render/WorldRenderer.h"
#include "screens/View.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr double kWallSeconds = 3; // per round, at the cap
constexpr int kRounds = 3;
constexpr int kMissionEnemies = 22; // as in the mission frame

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Runs `frame` paced at the cap for kWallSeconds; the cores the process kept busy meanwhile.
double CoresAtTheCap(const std::function<void(double seconds)>& frame) {
    using Clock = std::chrono::steady_clock;
    FramePacer pacer;
    const Clock::time_point start = Clock::now();
    const double cpuStart = ProcessCpuSeconds();
    double seconds = 1.0 / FramePacer::kDefaultFramesPerSecond;
    while (std::chrono::duration<double>(Clock::now() - start).count() < kWallSeconds) {
        frame(seconds);
        seconds = pacer.Next();
    }
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    return (ProcessCpuSeconds() - cpuStart) / wall;
}

// Rounds of `frame` at the cap; the median, fewest and most cores as the benchmark's counters.
void MeasureRounds(benchmark::State& state, const std::function<void(double seconds)>& frame) {
    std::vector<double> cores;
    for (auto _ : state)
        for (int round = 0; round < kRounds; ++round)
            cores.push_back(CoresAtTheCap(frame));
    std::sort(cores.begin(), cores.end());
    state.counters["cores"] = cores[cores.size() / 2];
    state.counters["cores_min"] = cores.front();
    state.counters["cores_max"] = cores.back();
}

void IdleWindow(benchmark::State& state, render::FrontEnd* frontEnd) {
    render::Window& window = frontEnd->GetWindow();
    const engine::Color sky = render::WorldRenderer::Lighting{}.sky;
    MeasureRounds(state, [&](double) {
        SDL_PumpEvents();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, window.PixelWidth(), window.PixelHeight());
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        window.Swap();
    });
}

void MainMenu(benchmark::State& state, render::FrontEnd* frontEnd) {
    engine::Engine game(MissionSettings());
    WindowLoop window(game, *frontEnd);
    content::RegisterScenes(game);
    game.LoadScene(content::kFirstScene);
    HeadlessLoop(game, std::nullopt).Run(3); // through the splash, headless
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (int i = 0; i < 30; ++i)
        window.Frame(HeadlessLoop::kFrameSeconds);
    render::SyntheticInput input(frontEnd->GetWindow());
    if (const auto dismiss = frontEnd->Overlay().ReviewDismiss()) input.Tap(dismiss->Centre());
    engine::SceneObject* menu = game.FindObject("Menu");
    if (!menu || !menu->Get<View>() || !menu->Get<View>()->IsShown()) {
        state.SkipWithError("the main menu is not shown");
        return;
    }
    MeasureRounds(state, [&](double seconds) { window.Frame(seconds); });
}

void Mission(benchmark::State& state, render::FrontEnd* frontEnd) {
    engine::Engine game(MissionSettings());
    WindowLoop window(game, *frontEnd);
    if (const std::string wrong = EnterMission(game, *frontEnd, window, kMissionEnemies);
        !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    MeasureRounds(state, [&](double seconds) { window.Frame(seconds); });
}

} // namespace

void RegisterCpuBenchmarks(render::FrontEnd& frontEnd) {
    for (const auto& [name, run] :
         // The mission first, as soon after start-up as the mission frame's: seconds later the
         // process's ad networks have a full-screen ad ready for the way into it.
         {std::pair{"Cpu/Mission", &Mission}, std::pair{"Cpu/MainMenu", &MainMenu},
          std::pair{"Cpu/IdleWindow", &IdleWindow}})
        benchmark::RegisterBenchmark(name, run, &frontEnd)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

} // namespace bench
