// Brings the rewarded video to the two-mode mission's revive panel: Yes asks the advertising
// facade for the video network's video while the network is up, and the completion of that video
// reaches the mission controller. Knows the facade, the controller and the engine only.
#pragma once

#include "mission/GameManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <string_view>

class TwoModeRewardedVideo : public engine::ComponentOf<TwoModeRewardedVideo> {
public:
    engine::Ref<GameManager> gm;

    // Listens for completions while shown.
    void OnEnabled() override;
    void OnDisabled() override;
    // A video asked for that is no longer on screen and has not paid (failed, skipped, closed
    // early, or none could be shown) opens the offer again.
    void OnFrame() override;

    // Bound to Yes beside the controller's own handler.
    void ShowVideo();
    // A rewarded video was watched to the end: only the one asked for here counts.
    void RewardedVideoCompleted();

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;
    void RemapRefs(const engine::RefMap& map) override { map.Remap(gm); }

private:
    bool asked_ = false;
    bool seen_ = false;          // the video asked for came on screen
    float offScreenSeconds_ = 0; // unscaled, since no video was on screen
};
