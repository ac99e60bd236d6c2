// A button in the canvas. Scene content binds its clicks to public operations of components by
// name (the handler name as the scene names it, e.g. "PlayBtn", with an optional argument), so
// tools and tests can find a visible button by its handler. A click marks the button as the
// UI's current selection while the handlers run.
#pragma once

#include "platform/engine/OperationArgument.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Widget.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

class ButtonWidget : public ComponentOf<ButtonWidget, Widget> {
public:
    struct Binding {
        Ref<Component> target;
        std::string handler;
        OperationArgument argument;
    };

    bool interactable = true;
    std::vector<Binding> onClick;

    void Bind(Component& target, std::string handler, OperationArgument argument = {});
    bool HasHandler(std::string_view handler) const;
    // Runs the bindings in order when the button is interactable, enabled and shown; false
    // otherwise. A binding whose target is gone, or has no such operation, is logged.
    bool Click();
    void RemapRefs(const RefMap& map) override;
};

// The first button that is shown, enabled and bound to `handler`; null if none.
ButtonWidget* FindButton(const Engine& engine, std::string_view handler);

} // namespace engine
