/*
 * Shows the video network's interstitials and rewarded videos and turns finished rewarded ones
 * into an event. It registers as a listener when started and leaves when destroyed; in between,
 * the network reports back through the callbacks. Both show methods ask for readiness first and
 * only log if there is no ad. Payment hangs on the finish callback alone, so it also covers videos
 * that others started directly on the network.
 */
#include "ads/IVideoAds.h"

#include "platform/engine/Log.h"

void IVideoAds::OnStarted() {
    adnet::VideoNetwork::Current().AddListener(*this);
}

void IVideoAds::OnDestroyed() {
    // Find, not Current: a network already gone is not placed again for this.
    if (adnet::VideoNetwork* network = adnet::VideoNetwork::Find()) network->RemoveListener(*this);
}

const engine::OperationTable IVideoAds::kOperations{{
    engine::Operation<&IVideoAds::ShowInterstitialAd>("ShowInterstitialAd"),
    engine::Operation<&IVideoAds::ShowRewardedVideo>("ShowRewardedVideo"),
}};

void IVideoAds::ShowInterstitialAd() {
    adnet::VideoNetwork& network = adnet::VideoNetwork::Current();
    // No placement is named here, so the network's default is used; the rewarded video below names
    // its own in both calls.
    if (network.IsReady()) {
        network.Show();
    } else {
        engine::LogInfo("Interstitial ad not ready at the moment! Please try again later!");
    }
}

void IVideoAds::ShowRewardedVideo() {
    adnet::VideoNetwork& network = adnet::VideoNetwork::Current();
    if (network.IsReady(kRewardedPlacement)) {
        network.Show(kRewardedPlacement);
    } else {
        engine::LogInfo("Rewarded video is not ready at the moment! Please try again later!");
    }
}

// Readiness is asked for at the moment of showing, so this notice needs no handling.
void IVideoAds::OnVideoAdReady(const std::string&) {}

void IVideoAds::OnVideoAdDidError(const std::string&) {}

void IVideoAds::OnVideoAdDidStart(const std::string&) {}

// Only the rewarded placement pays: an interstitial watched to its end is no reward.
void IVideoAds::OnVideoAdDidFinish(const std::string& placementId,
                                   adnet::VideoNetwork::ShowResult showResult) {
    switch (showResult) {
    case adnet::VideoNetwork::ShowResult::Failed:
        engine::LogWarning("The ad did not finish due to an error.");
        break;
    case adnet::VideoNetwork::ShowResult::Finished:
        // Finished with the rewarded placement raises the event once; Finished with another
        // placement, Skipped and Failed raise nothing.
        if (placementId == kRewardedPlacement) OnRewardedAdCompleteEvent.Raise();
        break;
    case adnet::VideoNetwork::ShowResult::Skipped:
        break;
    }
}
