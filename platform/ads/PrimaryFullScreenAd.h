// An interstitial of the primary network: loads with a request for one ad unit, then can be
// shown once; while shown it covers the screen until it is closed (headless, the automatic
// policy closes it after the show time). A value handle: copies are the same ad.
#pragma once

#include "platform/ads/LoadOptions.h"
#include "platform/ads/PrimaryFullScreenKind.h"

#include <string>
#include <vector>

namespace adnet {

class PrimaryFullScreenAd : public PrimaryFullScreenKind {
public:
    // A new interstitial of the running engine's primary network.
    explicit PrimaryFullScreenAd(std::string adUnitId);

    void Load(const LoadOptions& options) const;
    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;
    // The player closes the ad that is up.
    void EndShow() const { ReportClosed(); }

private:
    friend class AdHandle;
    friend class PrimaryNetwork;
    struct Core;
    using PrimaryFullScreenKind::PrimaryFullScreenKind;
    // The ones of this kind that someone still holds, oldest first.
    static std::vector<PrimaryFullScreenAd> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
