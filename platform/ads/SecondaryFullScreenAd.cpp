#include "platform/ads/SecondaryFullScreenAd.h"

#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

struct SecondaryFullScreenAd::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string placementId)
        : AdObject(network, "interstitial", std::move(placementId)) {}
    engine::Event<> loaded, impression, clicked, closed, activityDestroyed;
    engine::Event<std::string> failed;
};

SecondaryFullScreenAd::SecondaryFullScreenAd(std::string placementId)
    : AdHandle(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                      std::move(placementId))) {
    Object().Enlist();
}

void SecondaryFullScreenAd::RegisterWith(engine::SceneObject& host) const {
    Object().RegisterHost(host);
}

void SecondaryFullScreenAd::Load() const {
    Object().BeginLoad([ad = *this] { ad.ReportLoaded(); },
                       [ad = *this](const std::string& error) { ad.ReportFailedWithError(error); });
}

void SecondaryFullScreenAd::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportImpression();
    Object().PlanShowEnd([ad = *this] { ad.EndShow(); });
}

engine::Event<>& SecondaryFullScreenAd::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& SecondaryFullScreenAd::FailedWithError() const {
    return As<Core>().failed;
}
engine::Event<>& SecondaryFullScreenAd::LoggingImpression() const {
    return As<Core>().impression;
}
engine::Event<>& SecondaryFullScreenAd::Clicked() const {
    return As<Core>().clicked;
}
engine::Event<>& SecondaryFullScreenAd::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& SecondaryFullScreenAd::ActivityDestroyed() const {
    return As<Core>().activityDestroyed;
}

void SecondaryFullScreenAd::ReportLoaded() const {
    TellLoaded("did load", Loaded());
}
void SecondaryFullScreenAd::ReportFailedWithError(std::string error) const {
    TellFailed("did fail", FailedWithError(), std::move(error));
}
void SecondaryFullScreenAd::ReportImpression() const {
    Tell("will log impression", LoggingImpression());
}
void SecondaryFullScreenAd::ReportClick() const {
    Tell("did click", Clicked());
}
void SecondaryFullScreenAd::ReportClosed() const {
    TellShowEnded("did close", Closed());
}
void SecondaryFullScreenAd::ReportActivityDestroyed() const {
    TellShowEnded("activity destroyed", ActivityDestroyed());
}

std::vector<SecondaryFullScreenAd> SecondaryFullScreenAd::AllOf(const NetworkSimulation& network) {
    return Collect<SecondaryFullScreenAd, Core>(network);
}

} // namespace adnet
