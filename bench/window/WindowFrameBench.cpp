// The frame time of a real mission in the 1280 x 720 window: the gameplay scene reached through
// the game's own menus, its enemies topped up to 22 from the scene's enemy template, and each
// frame the window loop's own (events, input, engine frame, world, HUD and bars, swap). Beside it,
// in the same run and window, a frame that only clears the window and swaps: drawn after every
// mission frame, and in rounds of its own.
#include "app/HeadlessLoop.h"
#include "app/LogTail.h"
#include "app/ScriptDriver.h"
#include "app/WindowLoop.h"
#include "bench/window/WindowBench.h"
#include "content/Scenes.h"
#include "mission/GamePlayManager.h"
#include "platform/engine/Configuration.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TextLabel.h"
#include "platform/kit/EnemyAI.h"
#include "platform/kit/EnemyDamage.h"
#include "platform/kit/Player.h"
#include "platform/render/FrameTarget.h"
#include "platform/render/FrontEnd.h"
#include "platform/render/SyntheticInput.h"
#include "platform/render/WorldRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bench {

namespace {

constexpr int kMissionEnemies = 22;
constexpr int kWarmUpFrames = 60;    // shaders, the font and the frame buffer made
constexpr int kFramesPerRound = 240; // 4 s of game time, the same frames in every round
constexpr int kRounds = 5;           // alternating, so both see the same load on the machine

// Clears the window to the sky and shows it: what any frame of this window costs.
void DrawEmptyFrame(render::Window& window) {
    const engine::Color sky = render::WorldRenderer::Lighting{}.sky;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.PixelWidth(), window.PixelHeight());
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    window.Swap();
    glFinish();
}

void EmptyFrame(benchmark::State& state, render::FrontEnd* frontEnd) {
    render::Window& window = frontEnd->GetWindow();
    for (auto _ : state)
        DrawEmptyFrame(window);
    state.counters["pixels"] = window.PixelWidth() * window.PixelHeight();
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// The calling thread's own processor time: the game, and the frame handed to the renderer,
// without the renderer's own threads.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double MedianMs(std::vector<double> seconds) {
    if (seconds.empty()) return 0;
    std::sort(seconds.begin(), seconds.end());
    const std::size_t mid = seconds.size() / 2;
    return 1e3 * (seconds.size() % 2 ? seconds[mid] : (seconds[mid - 1] + seconds[mid]) / 2);
}

// The front end's whole frame with nothing in the world: its off-screen frame cleared, copied to
// the window and shown. Between the two figures: what the front end adds before the game draws.
void NothingToDraw(benchmark::State& state, render::FrontEnd* frontEnd) {
    engine::Engine game(engine::EngineSettings{});
    WindowLoop window(game, *frontEnd);
    for (auto _ : state) {
        window.Frame(HeadlessLoop::kFrameSeconds);
        glFinish();
    }
}

render::WorldRenderer::Counts Most(const render::WorldRenderer::Counts& a,
                                   const render::WorldRenderer::Counts& b) {
    return {std::max(a.draws, b.draws),
            std::max(a.copies, b.copies),
            std::max(a.triangles, b.triangles),
            std::max(a.corners, b.corners),
            std::max(a.programSwitches, b.programSwitches),
            std::max(a.uploads, b.uploads),
            std::max(a.unseen, b.unseen)};
}

// Copies of the scene's enemy template in rows across the far half of the floor, facing the
// player's end, until the mission has `wanted` enemies. Empty, or what is missing.
std::string TopUpEnemies(engine::Engine& game, int wanted) {
    GamePlayManager* manager = game.FindFirst<GamePlayManager>();
    if (!manager) return "no mission is running";
    const engine::SceneObject* enemy = manager->enemyTemplate.Get();
    if (!enemy) return "the mission has no enemy template";
    int count = static_cast<int>(game.FindAll<kit::EnemyDamage>().size());
    for (int i = 0; count < wanted; ++i, ++count) {
        const float x = -21.0f + 6.0f * static_cast<float>(i % 8);
        const float z = 6.0f + 6.0f * static_cast<float>(i / 8);
        game.Copy(*enemy, {x, 0, z}, engine::Quaternion::Euler(0, 180, 0));
    }
    // The HUD counts what the mission now holds.
    manager->maxEnemies = wanted;
    if (engine::TextLabel* label = manager->killedText.Get())
        label->text = "Killed : 0/" + std::to_string(wanted);
    // Blank shots: every shot is still aimed, drawn and felt (hurt flash, sound), but the player
    // lives through the whole run, so each round draws the same live mission and no dialog.
    for (kit::EnemyAI* ai : game.FindAll<kit::EnemyAI>())
        ai->damage = 0;
    return "";
}

// Empty when the frames were of a running mission with `wanted` enemies, else what they were.
std::string CheckStillRunning(engine::Engine& game, int wanted) {
    const kit::Player* player = game.FindFirst<kit::Player>();
    if (!player || player->IsDead()) return "the player is gone or dead";
    if (player->paused || game.Time().TimeScale() == 0) return "the mission was paused";
    const int enemies = static_cast<int>(game.FindAll<kit::EnemyDamage>().size());
    if (enemies != wanted)
        return std::to_string(enemies) + " enemies instead of " + std::to_string(wanted);
    return "";
}

} // namespace

engine::EngineSettings MissionSettings() {
    engine::EngineSettings settings;
    settings.config = engine::Configuration::Load(FPS_CONFIG_FILE); // as the program ships
    return settings;
}

std::string EnterMission(engine::Engine& game, render::FrontEnd& frontEnd, WindowLoop& window,
                         int wanted) {
    auto& tail = static_cast<LogTail&>(game.Logs().AddSink(std::make_unique<LogTail>()));
    content::RegisterScenes(game);
    game.LoadScene(content::kFirstScene);

    // Into the mission headless (quicker), then every frame through the window.
    HeadlessLoop loop(game, std::nullopt);
    std::ostringstream out;
    if (ScriptDriver(game, loop, tail, out).Run(ScriptDriver::Parse(kIntoMissionOne).commands) != 0)
        return "the script to mission 1 failed: " + out.str();
    if (std::string missing = TopUpEnemies(game, wanted); !missing.empty()) return missing;
    // Events queued before this mission (the window's first focus, earlier rounds) are not its
    // input: a stale focus loss would pause it.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto run = [&window](int frames) {
        for (int i = 0; i < frames; ++i)
            window.Frame(HeadlessLoop::kFrameSeconds);
    };
    run(kWarmUpFrames / 2);
    // A person puts away what covers the mission (the review card the game asks for at start-up,
    // a full-screen ad) with a tap on its button, as the mouse aims while the mission holds it.
    // On a phone, the touch controls show from then on.
    render::SyntheticInput input(frontEnd.GetWindow());
    for (const auto& button :
         {frontEnd.Overlay().CloseButton(), frontEnd.Overlay().ReviewDismiss()}) {
        if (!button) continue;
        input.Tap(button->Centre());
        run(2);
    }
    if (frontEnd.Overlay().CoversScreen()) return "an overlay still covers the mission";
    run(kWarmUpFrames / 2);
    glFinish();
    return "";
}

namespace {

void MissionFrame(benchmark::State& state, render::FrontEnd* frontEnd) {
    const int wanted = static_cast<int>(state.range(0));
    engine::Engine game(MissionSettings());
    WindowLoop window(game, *frontEnd);
    if (const std::string wrong = EnterMission(game, *frontEnd, window, wanted); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }

    // Each mission frame is followed by an empty one, timed apart: the baseline is the median of
    // empty frames taken between the very frames it is compared with, under the same load.
    std::vector<double> frames, empties, mains;
    render::WorldRenderer::Counts most;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double mainStart = ThreadSeconds();
        window.Frame(HeadlessLoop::kFrameSeconds);
        glFinish();
        mains.push_back(ThreadSeconds() - mainStart);
        const auto drawn = std::chrono::steady_clock::now();
        most = Most(most, frontEnd->World().LastCounts());
        DrawEmptyFrame(frontEnd->GetWindow());
        const auto emptied = std::chrono::steady_clock::now();
        frames.push_back(Seconds(drawn - start));
        empties.push_back(Seconds(emptied - drawn));
        state.SetIterationTime(frames.back());
    }

    if (const std::string wrong = CheckStillRunning(game, wanted); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    state.counters["frame_ms"] = MedianMs(frames);
    state.counters["empty_ms"] = MedianMs(empties);
    // Where a frame goes besides the renderer's threads, and the most the world handed them.
    state.counters["main_ms"] = MedianMs(mains);
    state.counters["draws"] = most.draws;
    state.counters["copies"] = most.copies;
    state.counters["triangles"] = static_cast<double>(most.triangles);
    state.counters["corners"] = static_cast<double>(most.corners);
    state.counters["programs"] = most.programSwitches;
    state.counters["uploads"] = most.uploads;
    state.counters["unseen"] = most.unseen;
    state.counters["enemies"] = wanted;
    state.counters["roots"] = static_cast<double>(game.RootCount());
    // To see what was measured: the last frame of the round.
    if (const char* shot = std::getenv("FPS_BENCH_SCREENSHOT"); shot && *shot)
        frontEnd->SaveScreenshot(shot);
}

// The same mission with only its world drawn (by a world renderer and off-screen frame of its
// own, in the same window): no held weapon, canvas, overlays or events. Beside the whole frame, it
// tells the world's share from the canvas's; drawn at 1/divisor of the window's width and height
// and stretched over it, how much of that grows with the pixels.
void MissionWorldOnly(benchmark::State& state, render::FrontEnd* frontEnd) {
    const int wanted = static_cast<int>(state.range(0));
    engine::Engine game(MissionSettings());
    WindowLoop window(game, *frontEnd);
    if (const std::string wrong = EnterMission(game, *frontEnd, window, wanted); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    render::Window& shown = frontEnd->GetWindow();
    const int divisor = static_cast<int>(state.range(1));
    const int windowWidth = shown.PixelWidth(), windowHeight = shown.PixelHeight();
    const int width = windowWidth / divisor, height = windowHeight / divisor;
    render::FrameTarget target;
    render::WorldRenderer world;

    for (auto _ : state) {
        game.Frame(HeadlessLoop::kFrameSeconds);
        if (target.Begin(width, height)) {
            world.Draw(game, width, height);
            target.Present(windowWidth, windowHeight);
        }
        shown.Swap();
        glFinish();
    }

    if (const std::string wrong = CheckStillRunning(game, wanted); !wrong.empty()) {
        state.SkipWithError(wrong.c_str());
        return;
    }
    state.counters["enemies"] = wanted;
    state.counters["pixels"] = width * height;
}

} // namespace

// Real time decides; the CPU column is the whole process's, the renderer's threads included.
void RegisterWindowFrameBenchmarks(render::FrontEnd& frontEnd) {
    benchmark::RegisterBenchmark("Window/NothingToDraw", NothingToDraw, &frontEnd)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->MinTime(0.5)
        ->Repetitions(1);
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("Window/EmptyFrame", EmptyFrame, &frontEnd)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->MinTime(0.5)
            ->Repetitions(1);
        benchmark::RegisterBenchmark("Window/MissionFrame", MissionFrame, &frontEnd)
            ->Arg(kMissionEnemies)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime()
            ->MeasureProcessCPUTime()
            ->Iterations(kFramesPerRound)
            ->Repetitions(1);
    }
    benchmark::RegisterBenchmark("Window/MissionWorldOnly", MissionWorldOnly, &frontEnd)
        ->Args({kMissionEnemies, 1})
        ->Args({kMissionEnemies, 2})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MeasureProcessCPUTime()
        ->Iterations(kFramesPerRound)
        ->Repetitions(1);
}

} // namespace bench
