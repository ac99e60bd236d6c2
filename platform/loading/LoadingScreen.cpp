// The engine drops a pending load when another is asked for, and the dropped one never
// completes; so a screen that is loading refuses a second request instead of passing it on.
#include "platform/loading/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <variant>

namespace loading {

bool LoadingScreen::LoadScene(std::string_view name) {
    engine::Engine& running = Host();
    if (IsShowing()) {
        engine::LogWarning("loading screen: '" + std::string(name) + "' refused while '" + scene_ +
                           "' is still loading");
        return false;
    }
    if (!running.HasScene(name)) {
        engine::LogError("loading screen: no scene named '" + std::string(name) + "'");
        return false;
    }
    scene_ = std::string(name);
    operation_ = running.LoadSceneAsync(name);
    requestedAt_ = running.Time().UnscaledSeconds();
    // Held before the first frame of the load, so even a very quick one cannot switch scenes ahead
    // of minimumSeconds.
    if (minimumSeconds > 0) operation_->HoldSwitch(true);
    // Must follow operation_ and requestedAt_, because Show fills the bar from Progress, which
    // reads both.
    Show(true);
    return true;
}

float LoadingScreen::Progress() const {
    if (!operation_) return 0.0f;
    // Also keeps a minimumSeconds of 0 out of the division below.
    if (operation_->IsDone() || minimumSeconds <= 0) return operation_->Progress();
    const auto timed = static_cast<float>(Shown() / minimumSeconds);
    // The slower of load and clock wins: 1 second into a minimum of 4, a load at 0.9 shows 0.25.
    return std::min(operation_->Progress(), std::min(timed, 1.0f));
}

double LoadingScreen::Shown() const {
    return Host().Time().UnscaledSeconds() - requestedAt_;
}

void LoadingScreen::OnFrame() {
    if (!operation_) return;
    if (operation_->IsSwitchHeld() && Shown() >= minimumSeconds) operation_->HoldSwitch(false);
    if (engine::ImageWidget* bar = progressBar.Get()) bar->SetFillAmount(Progress());
    // operation_ is kept after the load, so Progress and Operation still answer for it; IsShowing
    // turns false by itself.
    if (operation_->IsDone()) Show(false);
}

const engine::OperationTable LoadingScreen::kOperations{{
    engine::Operation<&LoadingScreen::LoadScene>(
        "LoadScene", {engine::LogLevel::Warning, "loading screen: 'LoadScene' needs a scene name"}),
}};

void LoadingScreen::OnDestroyed() {
    // Only OnFrame lifts the hold otherwise, and it no longer runs once the screen is destroyed.
    if (operation_) operation_->HoldSwitch(false);
}

void LoadingScreen::RemapRefs(const engine::RefMap& map) {
    map.Remap(view);
    map.Remap(progressBar);
}

void LoadingScreen::Show(bool shown) {
    // Filled before the view appears, so the last load's full bar is not shown.
    if (engine::ImageWidget* bar = progressBar.Get()) bar->SetFillAmount(Progress());
    if (engine::SceneObject* screen = view.Get()) screen->SetActive(shown);
}

} // namespace loading
