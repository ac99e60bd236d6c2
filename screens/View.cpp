// Showing at once and hiding after the close delay, on the view's own object.
#include "screens/View.h"

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace {

constexpr double kCloseDelaySeconds = 1.0; // lets the fade-out clips play on a visible view

void SetInteractable(engine::SceneObject& object, bool interactable) {
    if (engine::ButtonWidget* button = object.Get<engine::ButtonWidget>())
        button->interactable = interactable;
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        SetInteractable(object.Child(i), interactable);
}

} // namespace

void View::Open() {
    // A close still pending would hide the view again under the player: a revive offer opened
    // by a death within a second of the last revive would vanish with the player still down.
    StopRoutine(closing_);
    closing_ = {};
    Object().SetActive(true);
}

void View::Close() {
    if (!Object().ActiveInHierarchy()) return;
    // One close pending at a time: the first hides the view, which would end a second anyway,
    // and an Open has only the one to end.
    if (Host().Routines().IsRunning(closing_)) return;
    closing_ = StartRoutine(CloseMenu());
}

void View::SetButtonsInteractable(bool interactable) {
    SetInteractable(Object(), interactable);
}

bool View::IsClosing() const {
    return IsShown() && Host().Routines().IsRunning(closing_);
}

engine::Routine View::CloseMenu() {
    co_await engine::WaitSeconds{kCloseDelaySeconds};
    Object().SetActive(false);
}

const engine::OperationTable View::kOperations{{
    engine::Operation<&View::Open>("Open"),
    engine::Operation<&View::Close>("Close"),
}};
