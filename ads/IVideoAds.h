// The game's listener of the video network: shows its default placement as an interstitial and
// its "rewardedVideo" placement on request, and raises OnRewardedAdCompleteEvent whenever that
// rewarded placement was shown to its end. The network loads its placements by itself. Depends on
// platform/ads only.
#pragma once

#include "platform/ads/VideoNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

#include <string>

class IVideoAds : public engine::ComponentOf<IVideoAds>, public adnet::VideoNetwork::Listener {
public:
    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static inline engine::Notification OnRewardedAdCompleteEvent;

    void OnStarted() override;
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    void ShowInterstitialAd();
    void ShowRewardedVideo();

    void OnVideoAdReady(const std::string& placementId) override;
    void OnVideoAdDidError(const std::string& message) override;
    void OnVideoAdDidStart(const std::string& placementId) override;
    // Finished raises the completion for the rewarded placement; failed logs a warning.
    void OnVideoAdDidFinish(const std::string& placementId,
                            adnet::VideoNetwork::ShowResult showResult) override;
};
