// An interstitial of the secondary network for one placement. Registered with the scene object
// that hosts it, it reports only while that object exists; disposed, it reports nothing more.
// Shown once per load; the automatic policy logs its impression at once and closes it after the
// show time. A value handle: copies are the same ad.
#pragma once

#include "platform/ads/AdHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace adnet {

class SecondaryFullScreenAd : public AdHandle {
public:
    // A new interstitial of the running engine's secondary network.
    explicit SecondaryFullScreenAd(std::string placementId);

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
    // The player closes the ad that is up.
    void EndShow() const { ReportClosed(); }

private:
    friend class AdHandle;
    friend class SecondaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    static std::vector<SecondaryFullScreenAd> AllOf(const NetworkSimulation& network);
};

} // namespace adnet
