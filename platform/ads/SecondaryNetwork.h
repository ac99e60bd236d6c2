// The simulated secondary ad network: initialisation and its banners, interstitials and rewarded
// videos, each bound to a placement identifier. One per running engine, placed with the other
// two by NetworkHost. Knows nothing of the game.
#pragma once

#include "platform/ads/NetworkSimulation.h"
#include "platform/ads/SecondaryBannerView.h"
#include "platform/ads/SecondaryFullScreenAd.h"
#include "platform/ads/SecondaryRewardedVideo.h"

#include <memory>
#include <vector>

namespace adnet {

class SecondaryNetwork {
public:
    explicit SecondaryNetwork(NetworkPolicy policy);

    // The network of the running engine, placed on first use.
    static SecondaryNetwork& Current();
    // Null while none is placed.
    static SecondaryNetwork* Find();

    void Initialise() { initialised_ = true; }
    bool IsInitialised() const { return initialised_; }

    // ---- what the front end draws, tests and the script driver reach
    std::vector<SecondaryBannerView> Banners() const;
    std::vector<SecondaryFullScreenAd> FullScreenAds() const;
    std::vector<SecondaryRewardedVideo> RewardedVideos() const;
    NetworkSimulation& Simulation() { return *simulation_; }
    const std::shared_ptr<NetworkSimulation>& SimulationHandle() const { return simulation_; }

private:
    std::shared_ptr<NetworkSimulation> simulation_;
    bool initialised_ = false;
};

} // namespace adnet
