#include "platform/ads/PrimaryFullScreenAd.h"

#include "platform/ads/PrimaryNetwork.h"

namespace adnet {

struct PrimaryFullScreenAd::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string unit)
        : AdObject(network, "interstitial", std::move(unit)) {}
    engine::Event<> loaded, opening, closed, leaving;
    engine::Event<std::string> failed;
};

PrimaryFullScreenAd::PrimaryFullScreenAd(std::string adUnitId)
    : AdHandle(std::make_shared<Core>(PrimaryNetwork::Current().SimulationHandle(),
                                      std::move(adUnitId))) {
    Object().Enlist();
}

void PrimaryFullScreenAd::Load(const LoadOptions&) const {
    Object().BeginLoad([ad = *this] { ad.ReportLoaded(); },
                       [ad = *this](const std::string& error) { ad.ReportFailedToLoad(error); });
}

void PrimaryFullScreenAd::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportOpening();
    Object().PlanShowEnd([ad = *this] { ad.EndShow(); });
}

engine::Event<>& PrimaryFullScreenAd::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& PrimaryFullScreenAd::FailedToLoad() const {
    return As<Core>().failed;
}
engine::Event<>& PrimaryFullScreenAd::Opening() const {
    return As<Core>().opening;
}
engine::Event<>& PrimaryFullScreenAd::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& PrimaryFullScreenAd::LeavingApplication() const {
    return As<Core>().leaving;
}

void PrimaryFullScreenAd::ReportLoaded() const {
    TellLoaded("loaded", Loaded());
}
void PrimaryFullScreenAd::ReportFailedToLoad(std::string message) const {
    TellFailed("failed to load", FailedToLoad(), std::move(message));
}
void PrimaryFullScreenAd::ReportOpening() const {
    Tell("opening", Opening());
}
void PrimaryFullScreenAd::ReportClosed() const {
    TellShowEnded("closed", Closed());
}
void PrimaryFullScreenAd::ReportLeavingApplication() const {
    Tell("leaving the application", LeavingApplication());
}

std::vector<PrimaryFullScreenAd> PrimaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    return Collect<PrimaryFullScreenAd, Core>(network);
}

} // namespace adnet
