// Lookup of the camera in use; with several enabled, the first in the world's order wins.
#include "platform/kit/ViewCamera.h"

#include "platform/engine/Engine.h"

namespace kit {

ViewCamera* ViewCamera::Current() {
    engine::Engine* running = engine::Engine::CurrentOrNull();
    return running ? running->FindFirst<ViewCamera>() : nullptr;
}

} // namespace kit
