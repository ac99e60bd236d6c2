/*
 * Connects the secondary network's full-screen kinds to their host, their load and their events.
 * Load ends in ReportLoaded or ReportFailedWithError, while the reports of a shown ad are left to
 * the derived kinds and outside callers.
 */
#include "platform/ads/SecondaryFullScreenKind.h"

#include "platform/ads/SecondaryNetwork.h"

namespace adnet {

// Defined here so that the MakeCore template in the header can reach the network without including
// SecondaryNetwork.h, which itself includes the full-screen headers and would form a cycle.
std::shared_ptr<NetworkSimulation> SecondaryFullScreenKind::CurrentNetwork() {
    return SecondaryNetwork::Current().SimulationHandle();
}

void SecondaryFullScreenKind::RegisterWith(engine::SceneObject& host) const {
    Object().RegisterHost(host);
}

void SecondaryFullScreenKind::Load() const {
    // The copied handles share the core, so the outcome can be reported after the caller's handle
    // is gone.
    Object().BeginLoad([ad = *this] { ad.ReportLoaded(); },
                       [ad = *this](const std::string& error) { ad.ReportFailedWithError(error); });
}

engine::Event<>& SecondaryFullScreenKind::Loaded() const {
    return As<Core>().loaded;
}
engine::Event<std::string>& SecondaryFullScreenKind::FailedWithError() const {
    return As<Core>().failed;
}
engine::Event<>& SecondaryFullScreenKind::LoggingImpression() const {
    return As<Core>().impression;
}
engine::Event<>& SecondaryFullScreenKind::Clicked() const {
    return As<Core>().clicked;
}
engine::Event<>& SecondaryFullScreenKind::Closed() const {
    return As<Core>().closed;
}
engine::Event<>& SecondaryFullScreenKind::ActivityDestroyed() const {
    return As<Core>().activityDestroyed;
}

void SecondaryFullScreenKind::ReportLoaded() const {
    TellLoaded("did load", Loaded());
}
void SecondaryFullScreenKind::ReportFailedWithError(std::string error) const {
    TellFailed("did fail", FailedWithError(), std::move(error));
}
void SecondaryFullScreenKind::ReportImpression() const {
    Tell("will log impression", LoggingImpression());
}
void SecondaryFullScreenKind::ReportClick() const {
    Tell("did click", Clicked());
}
void SecondaryFullScreenKind::ReportClosed() const {
    TellShowEnded("did close", Closed());
}
void SecondaryFullScreenKind::ReportActivityDestroyed() const {
    // Ends the show just as ReportClosed does, but raises its own event, so listeners to Closed
    // are not told through this path.
    TellShowEnded("activity destroyed", ActivityDestroyed());
}

} // namespace adnet
