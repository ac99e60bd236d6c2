/*
 * Creates an interstitial on the current primary network and runs its show, leaving the load and
 * the event reports to the base kind.
 */
#include "platform/ads/PrimaryFullScreenAd.h"

#include "platform/ads/PrimaryNetwork.h"

namespace adnet {

// Its own type, so that the network tells its interstitials from its video.
struct PrimaryFullScreenAd::Core : PrimaryFullScreenKind::Core {
    using PrimaryFullScreenKind::Core::Core;
};

PrimaryFullScreenAd::PrimaryFullScreenAd(std::string adUnitId)
    : PrimaryFullScreenKind(std::make_shared<Core>(PrimaryNetwork::Current().SimulationHandle(),
                                                   "interstitial", std::move(adUnitId))) {
    Object().Enlist();
}

void PrimaryFullScreenAd::Load(const LoadOptions&) const {
    BeginLoad();
}

void PrimaryFullScreenAd::Show() const {
    // A refused show stops here: it reports no opening and plans no end. Otherwise the opening is
    // reported first, so that it comes ahead of the close from EndShow.
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportOpening();
    Object().PlanShowEnd([ad = *this] { ad.EndShow(); });
}

std::vector<PrimaryFullScreenAd> PrimaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    return Collect<PrimaryFullScreenAd, Core>(network);
}

} // namespace adnet
