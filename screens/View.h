// The protocol every screen of a scene follows, so the view controllers can show and hide any
// of them: Open shows the view at once, Close hides it one second of game time later.
// Knows only the engine's components and routines, never a controller or another view.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

#include <string_view>

class View : public engine::Component {
public:
    // Shows the view's object; what the view does whenever shown runs in its OnEnabled.
    virtual void Open();
    // Starts CloseMenu; on a view that is already hidden, nothing. An Open before the second
    // has passed ends it, so the view stays shown.
    virtual void Close();
    // Enabled on an active object.
    bool IsShown() const { return IsActiveAndEnabled(); }
    // Shown with its close pending. Its buttons still show in that second but do nothing: a
    // tap there would start a second way out beside the one under way (two screens at once,
    // or a result over a revived player).
    bool IsClosing() const;

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

protected:
    View() = default;
    // Every button on the view's object and under it takes taps, or shows that it does not.
    void SetButtonsInteractable(bool interactable);
    // A copy has no close of its own pending.
    View(const View& other) : engine::Component(other) {}

private:
    // Hiding the view ends this routine too, so a view hidden by other means stays hidden.
    engine::Routine CloseMenu();

    engine::RoutineId closing_; // the CloseMenu still pending, if any
};
