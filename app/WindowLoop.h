// The windowed run loop: each frame polls the window, follows the app's life (AppLifecycle),
// decides the pointer lock, maps the input to the kit's player and the back button, steps the
// engine and draws while the app is seen. Real-time frames for a person playing, or
// fixed frames when a script drives the game through the headless loop. Knows the engine, the
// front end, the kit's player and, to tell a dialog is up, the game's screen views.
#pragma once

#include "app/AppLifecycle.h"
#include "app/FramePacer.h"
#include "app/PlayerControls.h"
#include "platform/engine/Engine.h"
#include "platform/render/FrontEnd.h"

#include <optional>
#include <utility>
#include <vector>

class SessionRecord;

class WindowLoop {
public:
    // Longest frame stepped at once: after a stall the game slows rather than jumps.
    static constexpr double kLongestFrameSeconds = 0.1;

    WindowLoop(engine::Engine& engine, render::FrontEnd& frontEnd)
        : engine_(engine), frontEnd_(frontEnd) {}

    // One frame of `seconds`; false once the window has been closed or the system ended the
    // app (the store is flushed).
    bool Frame(double seconds);
    // Real-time frames, `framesPerSecond` at most, until the window is closed or the game quits.
    void Run(int framesPerSecond = FramePacer::kDefaultFramesPerSecond);
    bool Closed() const { return closed_; }
    render::FrontEnd& FrontEnd() { return frontEnd_; }
    const AppLifecycle& Lifecycle() const { return lifecycle_; }

    // Whether a mission is being played so the mouse aims: a live player of the kit, not
    // paused, on game time, with no screen view of the game shown (result, revive offer, pause,
    // menus) and nothing of the front end over the screen (an ad, the loading screen, the
    // review card).
    static bool MissionHasThePointer(engine::Engine& world, const render::FrontEnd& frontEnd) {
        return MissionHasThePointer(world, frontEnd.Overlay());
    }
    static bool MissionHasThePointer(engine::Engine& world, const render::OverlayLayer& overlay);

    // Every frame's input and length are written here as script lines.
    void RecordInto(SessionRecord* record) { record_ = record; }

private:
    void TakePointerInput();
    void FollowTheMission();
    void Lock(engine::PointerLock lock);

    engine::Engine& engine_;
    render::FrontEnd& frontEnd_;
    PlayerControls controls_;
    AppLifecycle lifecycle_;
    SessionRecord* record_ = nullptr;
    std::optional<std::pair<int, int>> recordedScreen_;
    bool missionHadPointer_ = false;
    bool closed_ = false;
};
