// Keeps one background-sound object alive across scene loads: the first holder registers and
// survives, later copies remove their own objects. What the object sounds is scene content.
// Knows nothing but the engine's objects.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BGSound : public engine::ComponentOf<BGSound> {
public:
    // The registered holder; null before the first one is created or once it is destroyed.
    static BGSound* Instance() { return instance.Get(); }

    void OnCreated() override;

private:
    static inline engine::Ref<BGSound> instance;
};
