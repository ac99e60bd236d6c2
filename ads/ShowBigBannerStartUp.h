// Put on the start-up screen: asks the facade for the big banner bottom-left 5 s of game time
// after the screen is shown, and hides it whenever the screen is hidden (the pending ask is not
// cancelled). Does nothing while no facade exists.
#pragma once

#include "platform/engine/Component.h"

class ShowBigBannerStartUp : public engine::ComponentOf<ShowBigBannerStartUp> {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    void ShowBanner();
};
