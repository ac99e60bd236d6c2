// The simulated primary ad network: initialisation, its banners and interstitials, and its one
// shared rewarded video. One per running engine, placed with the other two by NetworkHost.
// Knows nothing of the game.
#pragma once

#include "platform/ads/NetworkSimulation.h"
#include "platform/ads/PrimaryBannerView.h"
#include "platform/ads/PrimaryFullScreenAd.h"
#include "platform/ads/PrimaryRewardedVideo.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace adnet {

class PrimaryNetwork {
public:
    struct StartStatus {
        bool ready = true;
    };

    explicit PrimaryNetwork(NetworkPolicy policy);

    // The network of the running engine, placed on first use.
    static PrimaryNetwork& Current();
    // Null while none is placed.
    static PrimaryNetwork* Find();

    // Reports the outcome to `onDone` through the engine's queue.
    void Initialise(std::function<void(const StartStatus&)> onDone);
    bool IsInitialised() const { return initialised_; }

    // The same video every time.
    PrimaryRewardedVideo SharedRewardedVideo();

    // ---- what the front end draws, tests and the script driver reach
    std::vector<PrimaryBannerView> Banners() const;
    std::vector<PrimaryFullScreenAd> FullScreenAds() const;
    NetworkSimulation& Simulation() { return *simulation_; }
    const std::shared_ptr<NetworkSimulation>& SimulationHandle() const { return simulation_; }

private:
    std::shared_ptr<NetworkSimulation> simulation_;
    std::optional<PrimaryRewardedVideo> rewarded_;
    bool initialised_ = false;
};

} // namespace adnet
