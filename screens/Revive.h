// The offer to play on after the player's death, view Revive of the gameplay scene: a rewarded
// video brings the player back; declining, or having no network, leads to the result. Listens
// for completed videos only while shown. Knows the advertising facade, the mission manager and
// the view controller; no other view.
#pragma once

#include "mission/GamePlayManager.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TextLabel.h"
#include "screens/View.h"

#include <string_view>

class Revive : public engine::ComponentOf<Revive, View> {
public:
    engine::Ref<engine::TextLabel> errorMsg;
    engine::Ref<GamePlayManager> gamePlayManager;

    // Shown: listens for completed rewarded videos; hidden: stops listening.
    void OnEnabled() override;
    void OnDisabled() override;

    void ReviveYes();
    void ReviveNo();
    void onRewardedVideoCompleted();
    // True unless the device reports the network as not reachable.
    bool IsInternetAvailable() const;

    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

private:
    bool asked_ = false;   // Yes asked for a video that has not paid yet
    bool failing_ = false; // Yes without network: the failure's result is on its way
};
