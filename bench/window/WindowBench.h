// Shared pieces of the fps-render-bench program: the registration entry point of each benchmark
// file (main opens the one window and registers them in a fixed order, see Main.cpp) and the
// script that brings a fresh game into its first mission. Needs a display.
#pragma once

#include "platform/engine/Engine.h"

#include <string>

class WindowLoop;

namespace render {
class FrontEnd;
}

namespace bench {

class ChildLauncher;

// From start-up through the menu, level selection and the shop into mission 1, then a few
// seconds in it: the loading screen gone, the enemies placed and the HUD up. The interstitial
// that Next shows is closed by its button, as a player closes it.
inline constexpr const char* kIntoMissionOne = R"(wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
tap 1232 672
press SelectBtn
wait 4
)";

// The engine's settings as the program ships them.
engine::EngineSettings MissionSettings();
// Brings `game` into mission 1 with `wanted` enemies, shown in `window` and warmed up, nothing
// over it. Empty, or what went wrong.
std::string EnterMission(engine::Engine& game, render::FrontEnd& frontEnd, WindowLoop& window,
                         int wanted);

// Frames of the one window opened for the whole run, so the baseline and the mission are drawn
// by the same window, driver and context.
void RegisterWindowFrameBenchmarks(render::FrontEnd& frontEnd);
// CPU use at the frame cap: an idle window, the main menu and a mission.
void RegisterCpuBenchmarks(render::FrontEnd& frontEnd);
// The real program as a child process, windowed and headless.
void RegisterPeakMemoryBenchmarks(ChildLauncher& launcher);

} // namespace bench
