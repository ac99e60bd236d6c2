#include "platform/ads/SecondaryFullScreenAd.h"

namespace adnet {

// Its own type, so that the network tells its interstitials from its videos.
struct SecondaryFullScreenAd::Core : SecondaryFullScreenKind::Core {
    using SecondaryFullScreenKind::Core::Core;
};

SecondaryFullScreenAd::SecondaryFullScreenAd(std::string placementId)
    : SecondaryFullScreenKind(MakeCore<Core>("interstitial", std::move(placementId))) {}

void SecondaryFullScreenAd::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportImpression();
    Object().PlanShowEnd([ad = *this] { ad.EndShow(); });
}

std::vector<SecondaryFullScreenAd> SecondaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    return Collect<SecondaryFullScreenAd, Core>(network);
}

} // namespace adnet
