// An interstitial of the secondary network for one placement. Registered with the scene object
// that hosts it, it reports only while that object exists; disposed, it reports nothing more.
// Shown once per load; the automatic policy logs its impression at once and closes it after the
// show time. A value handle: copies are the same ad.
#pragma once

#include "platform/ads/SecondaryFullScreenKind.h"

#include <string>
#include <vector>

namespace adnet {

class SecondaryFullScreenAd : public SecondaryFullScreenKind {
public:
    // A new interstitial of the running engine's secondary network.
    explicit SecondaryFullScreenAd(std::string placementId);

    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;
    // The player closes the ad that is up.
    void EndShow() const { ReportClosed(); }

private:
    friend class AdHandle;
    friend class SecondaryNetwork;
    struct Core;
    using SecondaryFullScreenKind::SecondaryFullScreenKind;
    static std::vector<SecondaryFullScreenAd> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
