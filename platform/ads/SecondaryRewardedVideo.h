// A rewarded video of the secondary network for one placement. Registered with the scene object
// that hosts it, it reports only while that object exists; disposed, it reports nothing more.
// Shown once per load; the automatic policy logs its impression at once and, after the show
// time, reports the server's validation of the reward and the close. A value handle.
#pragma once

#include "platform/ads/SecondaryFullScreenKind.h"

#include <string>
#include <vector>

namespace adnet {

class SecondaryRewardedVideo : public SecondaryFullScreenKind {
public:
    // A new rewarded video of the running engine's secondary network.
    explicit SecondaryRewardedVideo(std::string placementId);

    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;

    engine::Event<>& ServerValidated() const; // the network's server accepted the reward
    engine::Event<>& ServerRejected() const;  // it did not, or did not answer

    // ---- the network's side
    void ReportServerValidated() const;
    void ReportServerRejected() const;
    // The show ends: watched to its end the server validates the reward, then the close.
    void EndShow(bool watchedToEnd) const;

private:
    friend class AdHandle;
    friend class SecondaryNetwork;
    struct Core;
    using SecondaryFullScreenKind::SecondaryFullScreenKind;
    static std::vector<SecondaryRewardedVideo> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
