// Showing at once and hiding after the close delay, on the view's own object.
#include "screens/View.h"

#include "platform/engine/SceneObject.h"

namespace {
constexpr double kCloseDelaySeconds = 1.0; // lets the fade-out clips play on a visible view
} // namespace

void View::Open() {
    Object().SetActive(true);
}

void View::Close() {
    if (!Object().ActiveInHierarchy()) return;
    StartRoutine(CloseMenu());
}

engine::Routine View::CloseMenu() {
    co_await engine::WaitSeconds{kCloseDelaySeconds};
    Object().SetActive(false);
}

bool View::CallOperation(std::string_view name, const engine::OperationArgument& argument) {
    if (name == "Open") {
        Open();
        return true;
    }
    if (name == "Close") {
        Close();
        return true;
    }
    return Component::CallOperation(name, argument);
}
