// Presses a button the way a player would: only one that is shown, enabled and interactable.
// Shared by the script driver and the autoplay; reads the engine's widgets only.
#pragma once

#include "platform/engine/ButtonWidget.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <string>
#include <string_view>

struct ButtonPress {
    bool pressed = false;
    std::string found; // when not pressed: what stood there instead
};

// The first shown button bound to `handler` that `matches` accepts (all when empty).
ButtonPress PressButton(
    engine::Engine& engine, std::string_view handler,
    const std::function<bool(const engine::ButtonWidget&, const engine::ButtonWidget::Binding&)>&
        matches = {});
