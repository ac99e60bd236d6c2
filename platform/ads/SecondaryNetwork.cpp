/*
 * Owns the secondary network's simulation and lists its banners, interstitials and rewarded videos
 * by filtering that simulation's objects by kind.
 */
#include "platform/ads/SecondaryNetwork.h"

#include "platform/ads/NetworkHost.h"

namespace adnet {

// The ads share ownership of this simulation handle at construction, and the last argument drops a
// show requested in the background.
SecondaryNetwork::SecondaryNetwork(NetworkPolicy policy)
    : simulation_(std::make_shared<NetworkSimulation>("secondary", std::move(policy),
                                                      "No network connection available",
                                                      ShowInBackground::Dropped)) {}

SecondaryNetwork& SecondaryNetwork::Current() {
    return NetworkHost::Current().Secondary();
}

SecondaryNetwork* SecondaryNetwork::Find() {
    NetworkHost* host = NetworkHost::Find();
    // Find passes on the host's absence as null, so callers must test the result.
    return host ? &host->Secondary() : nullptr;
}

std::vector<SecondaryBannerView> SecondaryNetwork::Banners() const {
    return SecondaryBannerView::AllOf(*simulation_);
}

std::vector<SecondaryFullScreenAd> SecondaryNetwork::FullScreenAds() const {
    return SecondaryFullScreenAd::AllOf(*simulation_);
}

std::vector<SecondaryRewardedVideo> SecondaryNetwork::RewardedVideos() const {
    // The list is built anew on each call, so it is a snapshot that later ads do not join.
    return SecondaryRewardedVideo::AllOf(*simulation_);
}

} // namespace adnet
