// Shared pieces of the fps-render-bench program: the registration entry point of each benchmark
// file (main opens the one window and registers them in a fixed order, see Main.cpp) and the
// script that brings a fresh game into its first mission. Needs a display.
#pragma once

namespace render {
class FrontEnd;
}

namespace bench {

class ChildLauncher;

// From start-up through the menu, level selection and the shop into mission 1, then a few
// seconds in it: the loading screen gone, the enemies placed and the HUD up. Offline, so no
// full-screen ad stands between a button and the tap, and every round draws the same screens.
inline constexpr const char* kIntoMissionOne = R"(net off
wait 3
press PlayBtn
wait 1.5
press LoadNextLevel
wait 1.5
press SelectBtn
wait 4
)";

// Frames of the one window opened for the whole run, so the baseline and the mission are drawn
// by the same window, driver and context.
void RegisterWindowFrameBenchmarks(render::FrontEnd& frontEnd);
// The real program as a child process, windowed and headless.
void RegisterPeakMemoryBenchmarks(ChildLauncher& launcher);

} // namespace bench
