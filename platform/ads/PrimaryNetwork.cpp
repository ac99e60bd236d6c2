/*
 * Owns the simulation that the primary network's ads enlist with and gives access to them. Current
 * and Find both go through NetworkHost, and the ad lists are filtered afresh from the simulation's
 * objects on each call.
 */
#include "platform/ads/PrimaryNetwork.h"

#include "platform/ads/NetworkHost.h"

namespace adnet {

PrimaryNetwork::PrimaryNetwork(NetworkPolicy policy)
    : simulation_(std::make_shared<NetworkSimulation>("primary", std::move(policy),
                                                      "Network Error: no internet connection",
                                                      ShowInBackground::Waits)) {}

PrimaryNetwork& PrimaryNetwork::Current() {
    return NetworkHost::Current().Primary();
}

PrimaryNetwork* PrimaryNetwork::Find() {
    NetworkHost* host = NetworkHost::Find();
    return host ? &host->Primary() : nullptr;
}

void PrimaryNetwork::Initialise(std::function<void(const StartStatus&)> onDone) {
    // Set before the outcome is posted, so IsInitialised is already true while onDone is still
    // waiting.
    initialised_ = true;
    NetworkSimulation::Post("primary network initialised", [onDone = std::move(onDone)] {
        // An empty callback is allowed; otherwise it gets a default StartStatus, whose ready is
        // true.
        if (onDone) onDone(StartStatus{});
    });
}

PrimaryRewardedVideo PrimaryNetwork::SharedRewardedVideo() {
    // Created on the first call and then kept, so the core and its event handlers last between
    // calls even when no caller holds a handle.
    if (!rewarded_) rewarded_ = PrimaryRewardedVideo::Create(simulation_);
    return *rewarded_;
}

std::vector<PrimaryBannerView> PrimaryNetwork::Banners() const {
    return PrimaryBannerView::AllOf(*simulation_);
}

std::vector<PrimaryFullScreenAd> PrimaryNetwork::FullScreenAds() const {
    return PrimaryFullScreenAd::AllOf(*simulation_);
}

} // namespace adnet
