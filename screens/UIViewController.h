// The gameplay scene's view controller: shows and hides the game-over, pause and revive views
// by identifier, as asked or as the mission's notifications call for, and raises the gameplay
// scene's fade notifications around the game-over view.
// Holds the views through the View protocol only; never creates or destroys one.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/View.h"
#include "screens/Views.h"

#include <string_view>

class UIViewController : public engine::ComponentOf<UIViewController> {
public:
    engine::Ref<View> gameOver;
    engine::Ref<View> pausePanel;
    engine::Ref<View> revivePanel;

    // Raised after the game-over view is shown, and when its close is requested.
    static inline engine::Notification fadeIn;
    static inline engine::Notification fadeOut;

    // The controller on the active object named "UIViewController", found again once the cached
    // one is destroyed; null when there is none.
    static UIViewController* Instance();
    // The scene's controller shows its revive offer or its result.
    static bool DialogShown();

    // Hears the mission's notifications while enabled.
    void OnEnabled() override;
    void OnDisabled() override;

    // Starts its own OpenViews sequence and returns at once; calls are neither queued nor merged.
    void OpenView(Views view);
    // Acts at once.
    void CloseView(Views view);

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    engine::Routine OpenViews(Views view);
    void OnMissionComplete();
    void OnPlayerDied();
    void OnPaused();
    void OnResumed();

    static inline engine::Ref<UIViewController> instance;
};
