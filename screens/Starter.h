// A small scene script: loads a scene behind the loading screen when started, and asks for the
// centre top banner five seconds later if it is still there by then.
// Knows the advertising facade, the loading road and the engine; no screen.
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

class Starter : public engine::ComponentOf<Starter> {
public:
    std::string sceneName = "SampleScene";

    void OnStarted() override;

    // Despite its name, only the centre top banner; skipped without an advertising facade.
    void ShowLeftAndRightBannerAds();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
