// Which background-sound holder survives the scene loads.
#include "audio/BGSound.h"

#include "platform/engine/Engine.h"

void BGSound::OnCreated() {
    engine::Engine& running = Host();
    if (BGSound* registered = instance.Get(); registered && registered != this) {
        running.Destroy(Object());
        return;
    }
    instance = this;
    running.KeepAcrossLoads(Object());
}
