// A rewarded video of the secondary network for one placement. Registered with the scene object
// that hosts it, it reports only while that object exists; disposed, it reports nothing more.
// Shown once per load; the automatic policy logs its impression at once and, after the show
// time, reports the server's validation of the reward and the close. A value handle.
#pragma once

#include "platform/ads/AdHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace adnet {

class SecondaryRewardedVideo : public AdHandle {
public:
    // A new rewarded video of the running engine's secondary network.
    explicit SecondaryRewardedVideo(std::string placementId);

    void RegisterWith(engine::SceneObject& host) const;
    void Load() const;
    // Loaded and not disposed.
    bool IsValid() const { return Ready(); }
    // Shows a loaded ad; anything else only logs that nothing is shown.
    void Show() const;
    void Dispose() const { Object().MarkGone(); }

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedWithError() const;
    engine::Event<>& LoggingImpression() const;
    engine::Event<>& Clicked() const;
    engine::Event<>& Closed() const;
    engine::Event<>& ActivityDestroyed() const;
    engine::Event<>& ServerValidated() const; // the network's server accepted the reward
    engine::Event<>& ServerRejected() const;  // it did not, or did not answer

    // ---- readable state
    bool IsDisposed() const { return Object().IsGone(); }
    const std::string& PlacementId() const { return Object().UnitId(); }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedWithError(std::string error) const;
    void ReportImpression() const;
    void ReportClick() const;
    void ReportClosed() const;
    void ReportActivityDestroyed() const;
    void ReportServerValidated() const;
    void ReportServerRejected() const;
    // The show ends: watched to its end the server validates the reward, then the close.
    void EndShow(bool watchedToEnd) const;

private:
    friend class AdHandle;
    friend class SecondaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    static std::vector<SecondaryRewardedVideo> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
