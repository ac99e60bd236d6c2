#include "platform/ads/SecondaryRewardedVideo.h"

#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

struct SecondaryRewardedVideo::Core : AdObject {
    Core(const std::shared_ptr<NetworkSimulation>& network, std::string placementId)
        : AdObject(network, "rewarded video", std::move(placementId)) {}
    engine::Event<> loaded, impression, clicked, closed, activityDestroyed, validated, rejected;
    engine::Event<std::string> failed;
};

SecondaryRewardedVideo::SecondaryRewardedVideo(std::string placementId)
    : AdHandle(std::make_shared<Core>(SecondaryNetwork::Current().SimulationHandle(),
                                      std::move(placementId))) {
    Object().Enlist();
}

void SecondaryRewardedVideo::RegisterWith(engine::SceneObject& host) const {
    Object().RegisterHost(host);
}

void SecondaryRewardedVideo::Load() const {
    Object().BeginLoad([ad = *this] { ad.ReportLoaded(); },
                       [ad = *this](const std::string& error) { ad.ReportFailedWithError(error); });
}

void SecondaryRewardedVideo::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportImpression();
    Object().PlanShowEnd([ad = *this] { ad.EndShow(true); });
}

engine::Event<>& SecondaryRewardedVideo::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& SecondaryRewardedVideo::FailedWithError() const {
    return As<Core>().failed;
}
engine::Event<>& SecondaryRewardedVideo::LoggingImpression() const {
    return As<Core>().impression;
}
engine::Event<>& SecondaryRewardedVideo::Clicked() const {
    return As<Core>().clicked;
}
engine::Event<>& SecondaryRewardedVideo::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& SecondaryRewardedVideo::ActivityDestroyed() const {
    return As<Core>().activityDestroyed;
}
engine::Event<>& SecondaryRewardedVideo::ServerValidated() const {
    return As<Core>().validated;
}
engine::Event<>& SecondaryRewardedVideo::ServerRejected() const {
    return As<Core>().rejected;
}

void SecondaryRewardedVideo::ReportLoaded() const {
    TellLoaded("did load", Loaded());
}
void SecondaryRewardedVideo::ReportFailedWithError(std::string error) const {
    TellFailed("did fail", FailedWithError(), std::move(error));
}
void SecondaryRewardedVideo::ReportImpression() const {
    Tell("will log impression", LoggingImpression());
}
void SecondaryRewardedVideo::ReportClick() const {
    Tell("did click", Clicked());
}
void SecondaryRewardedVideo::ReportClosed() const {
    TellShowEnded("did close", Closed());
}
void SecondaryRewardedVideo::ReportActivityDestroyed() const {
    TellShowEnded("activity destroyed", ActivityDestroyed());
}
void SecondaryRewardedVideo::ReportServerValidated() const {
    Tell("did succeed", ServerValidated());
}
void SecondaryRewardedVideo::ReportServerRejected() const {
    Tell("did fail validation", ServerRejected());
}

void SecondaryRewardedVideo::EndShow(bool watchedToEnd) const {
    if (watchedToEnd) ReportServerValidated();
    ReportClosed();
}

std::vector<SecondaryRewardedVideo>
SecondaryRewardedVideo::AllOf(const NetworkSimulation& network) {
    return Collect<SecondaryRewardedVideo, Core>(network);
}

} // namespace adnet
