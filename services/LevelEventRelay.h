// Ties the level analytics to the mission: its start when the gameplay scene starts, and its
// outcome when the result screen shows, each with the mission number as text. Scene content
// places one on the analytics object (start) and one on the result view's object (outcome).
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "services/IAnalytics.h"
#include "state/GameData.h"

class LevelEventRelay : public engine::ComponentOf<LevelEventRelay> {
public:
    enum class Moment { MissionStart, MissionResult };

    Moment moment = Moment::MissionStart;
    engine::Ref<IAnalytics> analytics;

    void OnStarted() override;
    void OnEnabled() override;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(analytics); }

private:
    // Each null with a log line when the scene lacks it.
    IAnalytics* Target() const;
    GameData* Progress() const;
};
