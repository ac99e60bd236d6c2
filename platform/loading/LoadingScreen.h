// The loading screen: loads a scene by name over several frames behind a screen, and holds
// what the front end draws meanwhile (shown or not, progress 0..1), with an optional view
// object shown and a bar filled while it loads. The game finds it in its scene and calls
// LoadScene. Depends on the engine's scenes and widgets only.
#pragma once

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Component.h"
#include "platform/engine/ImageWidget.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <optional>
#include <string>
#include <string_view>

namespace loading {

class LoadingScreen : public engine::ComponentOf<LoadingScreen> {
public:
    engine::Ref<engine::SceneObject> view;        // shown while loading, hidden after
    engine::Ref<engine::ImageWidget> progressBar; // filled with the progress each frame
    // The screen stays up at least this long (real time), its bar filling no faster, so a
    // player can read it however quick the load; 0: as long as the load takes.
    float minimumSeconds = 0;

    // Starts loading `name` and shows the screen. Refused with a log line (false) for a scene
    // the engine does not know, or while a load of this screen is still running, which goes on.
    bool LoadScene(std::string_view name);

    // From the request until the new scene has taken over.
    bool IsShowing() const { return operation_ && !operation_->IsDone(); }
    // Of the running or last load, as shown: 0 at the request, 1 once the scene has switched;
    // never ahead of the load itself nor of the time shown against minimumSeconds.
    float Progress() const;
    const std::string& SceneName() const { return scene_; }
    const std::optional<engine::AsyncOperation>& Operation() const { return operation_; }

    // Keeps the bar in step, lets the scene switch once minimumSeconds have passed, and puts
    // the view away once done (the screen may outlive the old scene when its object is kept
    // across loads).
    void OnFrame() override;
    // A screen gone never holds a load back.
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override;

private:
    void Show(bool shown);

    double Shown() const;

    std::optional<engine::AsyncOperation> operation_;
    std::string scene_;
    double requestedAt_ = 0; // unscaled seconds
};

} // namespace loading
