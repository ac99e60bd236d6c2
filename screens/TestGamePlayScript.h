// A small scene script whose button loads the sample scene behind the loading screen.
// Knows the loading road only.
#pragma once

#include "platform/engine/Component.h"

#include <string_view>

class TestGamePlayScript : public engine::ComponentOf<TestGamePlayScript> {
public:
    void LoadSampleScene();

    // "LoadSampleScene".
    bool CallOperation(std::string_view name, const engine::OperationArgument& argument) override;
};
