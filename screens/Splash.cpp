// The pause counts game time, like every wait of the game.
#include "screens/Splash.h"

#include "platform/engine/Engine.h"

namespace {
constexpr double kPauseSeconds = 2.0; // the start-up picture stays this long
} // namespace

void Splash::OnStarted() {
    StartRoutine(LoadMenuAfterPause());
}

engine::Routine Splash::LoadMenuAfterPause() {
    co_await engine::WaitSeconds{kPauseSeconds};
    Host().LoadScene("MainMenu");
}
