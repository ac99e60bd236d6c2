// The engine drops a pending load when another is asked for, and the dropped one never
// completes; so a screen that is loading refuses a second request instead of passing it on.
#include "platform/loading/LoadingScreen.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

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
    Show(true);
    return true;
}

void LoadingScreen::OnFrame() {
    if (!operation_) return;
    if (engine::ImageWidget* bar = progressBar.Get()) bar->SetFillAmount(Progress());
    if (operation_->IsDone()) Show(false);
}

const engine::OperationTable LoadingScreen::kOperations{{
    engine::Operation<&LoadingScreen::LoadScene>(
        "LoadScene", {engine::LogLevel::Warning, "loading screen: 'LoadScene' needs a scene name"}),
}};

void LoadingScreen::RemapRefs(const engine::RefMap& map) {
    map.Remap(view);
    map.Remap(progressBar);
}

void LoadingScreen::Show(bool shown) {
    if (engine::ImageWidget* bar = progressBar.Get()) bar->SetFillAmount(Progress());
    if (engine::SceneObject* screen = view.Get()) screen->SetActive(shown);
}

} // namespace loading
