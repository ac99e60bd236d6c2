// An interstitial of the primary network: loads with a request for one ad unit, then can be
// shown once; while shown it covers the screen until it is closed (headless, the automatic
// policy closes it after the show time). A value handle: copies are the same ad.
#pragma once

#include "platform/ads/LoadOptions.h"
#include "platform/ads/LoadState.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace adnet {

class NetworkSimulation;

class PrimaryFullScreenAd {
public:
    // A new interstitial of the running engine's primary network.
    explicit PrimaryFullScreenAd(std::string adUnitId);

    void Load(const LoadOptions& options) const;
    bool IsLoaded() const;
    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;
    std::string Describe() const;

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedToLoad() const;
    engine::Event<>& Opening() const;
    engine::Event<>& Closed() const;
    engine::Event<>& LeavingApplication() const;

    // ---- readable state
    LoadState State() const;
    bool IsShowing() const;
    std::uint64_t Serial() const;
    const std::string& AdUnitId() const;

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedToLoad(std::string message) const;
    void ReportOpening() const;
    void ReportClosed() const;
    void ReportLeavingApplication() const;
    // The player closes the ad that is up.
    void EndShow() const { ReportClosed(); }

    friend bool operator==(const PrimaryFullScreenAd& a, const PrimaryFullScreenAd& b) {
        return a.core_ == b.core_;
    }

private:
    friend class PrimaryNetwork;
    struct Core;
    explicit PrimaryFullScreenAd(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    // The ones of this kind that someone still holds, oldest first.
    static std::vector<PrimaryFullScreenAd> AllOf(const NetworkSimulation& network);
    std::shared_ptr<Core> core_;
};

} // namespace adnet
