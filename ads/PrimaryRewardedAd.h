// Keeps the primary network's shared rewarded video loading: the first load 10 s after start, a
// new load after each reward and after each close (none after a failure). Raises
// rewardedVideoCompleted on every reward the network reports. Depends on platform/ads only.
#pragma once

#include "platform/ads/PrimaryRewardedVideo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

#include <optional>
#include <string>

class PrimaryRewardedAd : public engine::ComponentOf<PrimaryRewardedAd> {
public:
    std::optional<adnet::PrimaryRewardedVideo> rewardBasedVideo; // taken when first started
    static inline engine::Notification rewardedVideoCompleted;

    void OnStarted() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    // Before the component has started there is no video: logged, nothing is loaded.
    void RequestRewardBasedVideo();
    // Shows the shared video; before the component has started nothing is shown.
    void ShowRewardedAd();
    // The shared video reports loaded; false before the component has started.
    bool IsLoaded() const { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(double amount, const std::string& type);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
};
