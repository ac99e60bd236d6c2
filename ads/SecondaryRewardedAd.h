// Keeps a rewarded video of the secondary network: a load 13 s after each time its object is
// shown, a new load at once after every close (none after a failure). Raises
// OnRewardedAdCompletedEvent on the network's reward report (the server's validation), not on
// the impression or the close.
// Depends on platform/ads only.
#pragma once

#include "platform/ads/SecondaryRewardedVideo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Notification.h"

#include <optional>
#include <string>

class SecondaryRewardedAd : public engine::ComponentOf<SecondaryRewardedAd> {
public:
    static inline engine::Notification OnRewardedAdCompletedEvent;
    std::optional<adnet::SecondaryRewardedVideo> rewardedVideoAd;
    bool isLoaded = false; // the facade reads and clears it
    bool didClose = false;

    void OnEnabled() override;
    void OnDestroyed() override;
    const engine::OperationTable* Operations() const override { return &kOperations; }
    static const engine::OperationTable kOperations;

    // A new video replaces the current one (which is not disposed here) and loads.
    void LoadRewardedVideo();
    // Shows the current video; without one nothing is shown.
    void ShowRewardedVideo();

private:
    void HandleLoaded();
    void HandleFailedWithError(const std::string& error);
    void HandleImpression();
    void HandleClicked();
    void HandleServerValidated();
    void HandleServerRejected();
    void HandleClosed();
    void HandleActivityDestroyed();
};
