// The rating prompt: its button marks that the player was sent to rate, opens the game's page in
// the store application and closes the prompt. Knows the engine only.
#pragma once

#include "platform/engine/Component.h"

#include <string_view>

class RateUsDialog : public engine::ComponentOf<RateUsDialog> {
public:
    // Stored as an integer entry of the preference store itself; nothing reads it back.
    static constexpr std::string_view kRatedMarkerKey = "RateUs";

    void RateUs();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
