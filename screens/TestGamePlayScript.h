// A small scene script whose button loads the sample scene behind the loading screen.
// Knows the loading road only.
#pragma once

#include "platform/engine/Component.h"

#include <string_view>

class TestGamePlayScript : public engine::ComponentOf<TestGamePlayScript> {
public:
    void LoadSampleScene();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
