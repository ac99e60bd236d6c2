// The start-up scene's script: after a short pause it loads the menu scene directly, without
// the loading screen. Knows the engine only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

class Splash : public engine::ComponentOf<Splash> {
public:
    void OnStarted() override;

private:
    engine::Routine LoadMenuAfterPause();
};
