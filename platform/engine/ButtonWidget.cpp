// Buttons: click bindings to named operations, the selection while they run, and the lookup of
// a shown button by handler name. Knows nothing of input devices: the front end calls Click.
#include "platform/engine/ButtonWidget.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

#include <algorithm>

namespace engine {

void ButtonWidget::Bind(Component& target, std::string handler, OperationArgument argument) {
    onClick.push_back(Binding{Ref<Component>(target), std::move(handler), std::move(argument)});
}

bool ButtonWidget::HasHandler(std::string_view handler) const {
    return std::any_of(onClick.begin(), onClick.end(),
                       [handler](const Binding& b) { return b.handler == handler; });
}

bool ButtonWidget::Click() {
    if (!interactable || !IsActiveAndEnabled()) return false;
    Host().Ui().SetSelected(&Object());
    // Handlers may rebind or destroy this button: run the bindings as they were at the click.
    const std::vector<Binding> bindings = onClick;
    const std::string name = Object().Name();
    for (const Binding& binding : bindings) {
        Component* target = binding.target.Get();
        if (!target) {
            LogWarning("button '" + name + "': the target of '" + binding.handler + "' is gone");
            continue;
        }
        if (!target->CallOperation(binding.handler, binding.argument))
            LogWarning("button '" + name + "': '" + target->Object().Name() +
                       "' has no operation '" + binding.handler + "'");
    }
    return true;
}

void ButtonWidget::RemapRefs(const RefMap& map) {
    for (Binding& binding : onClick)
        map.Remap(binding.target);
}

ButtonWidget* FindButton(const Engine& engine, std::string_view handler) {
    for (ButtonWidget* button : engine.FindAll<ButtonWidget>())
        if (button->IsActiveAndEnabled() && button->HasHandler(handler)) return button;
    return nullptr;
}

} // namespace engine
