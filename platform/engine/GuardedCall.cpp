/*
 * Turns the exception being handled into one error line naming the hook and the component's
 * object.
 */
#include "platform/engine/GuardedCall.h"

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"

#include <exception>
#include <string>

namespace engine {

void ReportHookFailure(const Component& component, const char* hook) {
    const std::string where = std::string(hook) + " of '" + component.Object().Name() + "' failed";
    try {
        // Raised again just to learn its type; with no exception being handled this would end the
        // program.
        throw;
    } catch (const std::exception& e) {
        LogError(where + ": " + e.what());
    } catch (...) {
        LogError(where);
    }
}

} // namespace engine
