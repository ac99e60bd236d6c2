// Level analytics: starts the analytics service when first started and records the start,
// failure and completion of a mission as named events. Scene content binds the three event
// operations (by name, with the mission number as text). Reaches the service via platform/.
#pragma once

#include "platform/engine/Component.h"

#include <string>
#include <string_view>

class IAnalytics : public engine::ComponentOf<IAnalytics> {
public:
    std::string ANALYTICS_API_KEY; // set in the scene content; never logged

    void OnStarted() override;

    // Each records one event: the prefix followed by the argument unchanged ("Level_Start_3").
    void LevetStart(std::string LevelNumber);
    void LevelFailed(std::string LevelNumber);
    void LevelComplete(std::string LevelNumber);

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
};
