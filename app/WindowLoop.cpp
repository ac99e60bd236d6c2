// The pointer lock follows the mission: taken when play starts or comes back (mission start,
// resume, revive, an ad closed), let go when it stops (pause, death, result, a menu, an ad).
// In between, Escape lets it go at once, and a click on the game view takes it back, as a
// desktop window does; the click that takes it fires nothing.
#include "app/WindowLoop.h"

#include "app/BackButton.h"

#include "platform/kit/Player.h"
#include "platform/kit/PlayerInput.h"
#include "screens/View.h"

#include <algorithm>

bool WindowLoop::MissionHasThePointer(engine::Engine& world, const render::FrontEnd& frontEnd) {
    const kit::Player* player = world.FindFirst<kit::Player>();
    if (!player || player->IsDead() || player->paused) return false;
    if (world.Time().TimeScale() <= 0) return false;
    if (frontEnd.Overlay().CoversScreen()) return false;
    return world.FindFirst<View>() == nullptr; // every dialog and menu of the game is a view
}

bool WindowLoop::Frame(double seconds) {
    if (closed_ || !frontEnd_.Poll(engine_)) {
        closed_ = true;
        return false;
    }
    const render::InputState& in = frontEnd_.Input();
    lifecycle_.Follow(in, engine_, frontEnd_.Audio());
    if (lifecycle_.Terminated()) {
        closed_ = true;
        return false;
    }
    TakePointerInput();
    const render::HitTest& screen = frontEnd_.Screen();
    const PlayerControls::Area area = PlayerControls::AreaOf(frontEnd_);
    controls_.Apply(in, engine_, area,
                    [&screen](engine::Vector2 at) { return screen.At(at).OnUi(); });
    if (in.WasPressed(render::Key::Escape) || in.WasPressed(render::Key::Back))
        BackButton::Press(engine_, frontEnd_);
    const bool playing = engine_.FindFirst<kit::PlayerInput>() != nullptr;
    frontEnd_.SetExtraPanels(controls_.Panels(area, playing));
    engine_.Frame(seconds);
    FollowTheMission();
    if (lifecycle_.Seen()) frontEnd_.Draw(engine_);
    return true;
}

void WindowLoop::Run(int framesPerSecond) {
    // Paced even while nothing is drawn: a hidden window would otherwise spin a core.
    FramePacer pacer(framesPerSecond);
    double seconds = 1.0 / framesPerSecond;
    while (!engine_.App().QuitRequested() && Frame(seconds))
        seconds = std::min(pacer.Next(), kLongestFrameSeconds);
}

void WindowLoop::TakePointerInput() {
    const render::InputState& in = frontEnd_.Input();
    const bool locked = engine_.App().GetPointerLock() == engine::PointerLock::Locked;
    if (locked && in.WasPressed(render::Key::Escape)) {
        Lock(engine::PointerLock::None);
        return;
    }
    if (locked || !MissionHasThePointer(engine_, frontEnd_)) return;
    const auto onGameView = [&](const render::PointerEvent& e) {
        return !e.touch && e.kind == render::PointerEvent::Kind::Down &&
               !frontEnd_.Screen().At(e.position).OnUi();
    };
    const auto& events = in.PointerEvents();
    if (std::any_of(events.begin(), events.end(), onGameView)) {
        controls_.HoldFireUntilReleased(); // the click that takes the pointer is no shot
        Lock(engine::PointerLock::Locked);
    }
}

void WindowLoop::FollowTheMission() {
    const bool hasPointer = MissionHasThePointer(engine_, frontEnd_);
    if (hasPointer && !missionHadPointer_) Lock(engine::PointerLock::Locked);
    if (!hasPointer && missionHadPointer_ &&
        engine_.App().GetPointerLock() == engine::PointerLock::Locked)
        Lock(engine::PointerLock::None);
    missionHadPointer_ = hasPointer;
}

void WindowLoop::Lock(engine::PointerLock lock) {
    // A button held as the pointer is taken does not fire until pressed again.
    if (lock == engine::PointerLock::Locked && frontEnd_.Input().IsHeld(render::MouseButton::Left))
        controls_.HoldFireUntilReleased();
    engine_.App().SetPointerLock(lock);
}
