// An event that scene content wires to named operations of components (a target, an operation
// name and an optional argument per binding), raised by kit code in binding order. Refs inside a
// copied template follow the copy. Depends on the engine's components only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/OperationArgument.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace kit {

class SceneEvent {
public:
    struct Binding {
        engine::Ref<engine::Component> target;
        std::string operation;
        engine::OperationArgument argument;
    };

    void Bind(engine::Component& target, std::string operation,
              engine::OperationArgument argument = {});
    // Calls every binding as it was when raised. A target that is gone or lacks the operation
    // is logged with the event's `name` and skipped.
    void Raise(std::string_view name) const;
    void RemapRefs(const engine::RefMap& map);
    const std::vector<Binding>& Bindings() const { return bindings_; }

private:
    std::vector<Binding> bindings_;
};

} // namespace kit
