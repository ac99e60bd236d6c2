// Raising works on a copy of the bindings, so a handler may rebind the event or destroy its
// owner while it runs.
#include "platform/kit/SceneEvent.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <utility>

namespace kit {

void SceneEvent::Bind(engine::Component& target, std::string operation,
                      engine::OperationArgument argument) {
    bindings_.push_back(Binding{target, std::move(operation), std::move(argument)});
}

void SceneEvent::Raise(std::string_view name) const {
    const std::vector<Binding> bindings = bindings_;
    for (const Binding& binding : bindings) {
        engine::Component* target = binding.target.Get();
        if (!target) {
            engine::LogWarning(std::string(name) + ": the target of '" + binding.operation +
                               "' is gone");
            continue;
        }
        if (!target->CallOperation(binding.operation, binding.argument))
            engine::LogWarning(std::string(name) + ": '" + target->Object().Name() +
                               "' has no operation '" + binding.operation + "'");
    }
}

void SceneEvent::RemapRefs(const engine::RefMap& map) {
    for (Binding& binding : bindings_)
        map.Remap(binding.target);
}

} // namespace kit
