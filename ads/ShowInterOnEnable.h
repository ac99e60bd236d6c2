// Put on a screen or panel: asks the facade for an interstitial of the chosen network each time
// that object is shown. Does nothing while no facade exists.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>

class ShowInterOnEnable : public engine::ComponentOf<ShowInterOnEnable> {
public:
    enum class Networks : std::int32_t { Primary = 0, Secondary = 1, VideoNetwork = 2 };

    Networks AdNetwork = Networks::Primary; // scene content

    void OnEnabled() override;
};
