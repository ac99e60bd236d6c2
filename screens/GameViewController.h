// The menu scene's view controller: shows and hides the main menu, settings, level selection
// and weapon selection by identifier, one second after each request, and raises the menu
// scene's fade notifications. Holds the views through the View protocol only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "screens/View.h"
#include "screens/Views.h"

#include <string_view>

class GameViewController : public engine::ComponentOf<GameViewController> {
public:
    engine::Ref<View> mainMenu;
    engine::Ref<View> settings; // its Open and Close do nothing
    engine::Ref<View> levelSelection;
    engine::Ref<View> weaponSelection;

    // Raised after a faded view is shown, and when its close is requested.
    static inline engine::Notification fadeIn;
    static inline engine::Notification fadeOut;

    // The controller on the active object named "GameViewController", found again once the
    // cached one is destroyed; null when there is none.
    static GameViewController* Instance();

    // Opens the main menu unless the scene already shows it.
    void OnStarted() override;

    // Starts its own OpenViews sequence and returns at once; calls are neither queued nor merged.
    void OpenView(Views view);
    // Acts at once.
    void CloseView(Views view);

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    engine::Routine OpenViews(Views view);

    static inline engine::Ref<GameViewController> instance;
};
