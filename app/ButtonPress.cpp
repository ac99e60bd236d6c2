#include "app/ButtonPress.h"

ButtonPress PressButton(engine::Engine& engine, std::string_view handler,
                        const std::function<bool(const engine::ButtonWidget&,
                                                 const engine::ButtonWidget::Binding&)>& matches) {
    engine::ButtonWidget* disabled = nullptr;
    for (engine::ButtonWidget* button : engine.FindAll<engine::ButtonWidget>()) {
        if (!button->IsActiveAndEnabled()) continue;
        for (const auto& binding : button->onClick) {
            if (binding.handler != handler || (matches && !matches(*button, binding))) continue;
            if (!button->interactable) {
                if (!disabled) disabled = button;
                continue;
            }
            if (!button->Click())
                return {false,
                        "the button '" + button->Object().Name() + "' did not take the click"};
            return {true, {}};
        }
    }
    if (disabled)
        return {false, "the button '" + disabled->Object().Name() + "' is shown, not interactable"};
    return {false, "no shown button for " + std::string(handler)};
}
