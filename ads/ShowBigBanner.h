// Put on a screen: asks the facade for the big banner bottom-left whenever the screen is shown,
// and hides it whenever the screen is hidden. Does nothing while no facade exists.
#pragma once

#include "platform/engine/Component.h"

class ShowBigBanner : public engine::ComponentOf<ShowBigBanner> {
public:
    void OnEnabled() override;
    void OnDisabled() override;
};
