// An interstitial of the primary network: loads with a request for one ad unit, then can be
// shown once; while shown it covers the screen until it is closed (headless, the automatic
// policy closes it after the show time). A value handle: copies are the same ad.
#pragma once

#include "platform/ads/AdHandle.h"
#include "platform/ads/LoadOptions.h"

#include <string>
#include <vector>

namespace adnet {

class PrimaryFullScreenAd : public AdHandle {
public:
    // A new interstitial of the running engine's primary network.
    explicit PrimaryFullScreenAd(std::string adUnitId);

    void Load(const LoadOptions& options) const;
    bool IsLoaded() const { return Ready(); }
    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedToLoad() const;
    engine::Event<>& Opening() const;
    engine::Event<>& Closed() const;
    engine::Event<>& LeavingApplication() const;

    const std::string& AdUnitId() const { return Object().UnitId(); }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedToLoad(std::string message) const;
    void ReportOpening() const;
    void ReportClosed() const;
    void ReportLeavingApplication() const;
    // The player closes the ad that is up.
    void EndShow() const { ReportClosed(); }

private:
    friend class AdHandle;
    friend class PrimaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    // The ones of this kind that someone still holds, oldest first.
    static std::vector<PrimaryFullScreenAd> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
