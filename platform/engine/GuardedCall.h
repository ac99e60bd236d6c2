// A component's hook that throws ends that call only: the failure goes to the log with the
// hook's and the object's names, and the frame goes on.
#pragma once

#include "platform/engine/Component.h"

namespace engine {

// Logs the exception being handled; call only from inside a catch block.
[[gnu::cold, gnu::noinline]] void ReportHookFailure(const Component& component, const char* hook);

// The report lives out of line so the guarded call stays a plain call on the hot path.
template <class F>
inline void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (...) {
        ReportHookFailure(component, hook);
    }
}

} // namespace engine
