/*
 * Adds a server verdict on the reward to the full-screen ad base: a show that goes up logs its
 * impression, then plans an end that reports validation and close.
 */
#include "platform/ads/SecondaryRewardedVideo.h"

namespace adnet {

struct SecondaryRewardedVideo::Core : SecondaryFullScreenKind::Core {
    using SecondaryFullScreenKind::Core::Core;
    // Kept in the core rather than the handle, so const methods can hand out mutable events.
    engine::Event<> validated, rejected;
};

SecondaryRewardedVideo::SecondaryRewardedVideo(std::string placementId)
    : SecondaryFullScreenKind(MakeCore<Core>("rewarded video", std::move(placementId))) {}

void SecondaryRewardedVideo::Show() const {
    if (!PutUp([self = *this] { self.Show(); })) return;
    ReportImpression();
    // Captures a copy, so the planned end doesn't depend on the caller's handle; this path never
    // rejects.
    Object().PlanShowEnd([ad = *this] { ad.EndShow(true); });
}

engine::Event<>& SecondaryRewardedVideo::ServerValidated() const {
    return As<Core>().validated;
}
engine::Event<>& SecondaryRewardedVideo::ServerRejected() const {
    return As<Core>().rejected;
}

void SecondaryRewardedVideo::ReportServerValidated() const {
    Tell("did succeed", ServerValidated());
}
void SecondaryRewardedVideo::ReportServerRejected() const {
    Tell("did fail validation", ServerRejected());
}

void SecondaryRewardedVideo::EndShow(bool watchedToEnd) const {
    // An early end reports only the close, not a rejection.
    if (watchedToEnd) ReportServerValidated();
    ReportClosed();
}

std::vector<SecondaryRewardedVideo>
SecondaryRewardedVideo::AllOf(const NetworkSimulation& network) {
    return Collect<SecondaryRewardedVideo, Core>(network);
}

} // namespace adnet
