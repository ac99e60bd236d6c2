/*
 * Passes a component's enabled changes, routines and delayed calls to its host engine, and looks
 * up named operations in the class's table. Routines and delayed calls are filed under this
 * component, so they can be cancelled together.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"

#include <cassert>
#include <string>

namespace engine {

// Reached while host_ is null: the object's engine is used if there is an object, else the current
// engine.
Engine& Component::HostBeforeLive() const {
    return object_ ? object_->Host() : Engine::Current();
}

void Component::SetEnabled(bool enabled) {
    if (destroyed_ || enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored; on an object that is not live or active, no hooks run now.
    if (!object_ || !object_->IsLive() || !object_->ActiveInHierarchy()) return;
    Engine& engine = object_->Host();
    if (enabled) {
        engine.RunCreateAndEnable(*this);
    } else {
        engine.RunDisable(*this);
    }
}

bool Component::CallOperation(std::string_view name, const OperationArgument& argument) {
    const OperationTable* table = Operations();
    return table && table->Call(*this, name, argument);
}

bool Component::HasOperation(std::string_view name) const {
    const OperationTable* table = Operations();
    return table && table->Has(name);
}

RoutineId Component::StartRoutine(Routine routine) {
    return Host().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Host().Routines().Stop(id);
}

void Component::StopAllRoutines() {
    Host().Routines().StopAllOf(*this);
}

void Component::CallLater(std::string_view operation, double delaySeconds) {
    if (destroyed_) return;
    // A class with a table names every operation there: a name it lacks is a fault seen now.
    assert((!Operations() || HasOperation(operation)) && "a delayed call names a table entry");
    // Where assertions are compiled out, an unknown name is logged but still queued.
    if (Operations() && !HasOperation(operation))
        LogWarning("delayed call: '" + Object().Name() + "' has no operation '" +
                   std::string(operation) + "'");
    // Due at an absolute game time; a negative or NaN delay counts as 0, making it due at the
    // current time.
    Engine& engine = Host();
    engine.Routines().CallLater(*this, std::string(operation),
                                engine.Time().GameNanos() + Clock::ToNanos(delaySeconds));
}

void Component::CancelCalls(std::string_view operation) {
    Host().Routines().CancelCalls(*this, operation);
}

} // namespace engine
