// What the secondary network's two full-screen kinds (the interstitial and the rewarded video)
// share: one placement, registration with the scene object that hosts the ad (it reports only
// while that object exists), load, validity, dispose, and the reports of a shown ad. Each kind
// adds its own show and, for the video, the server's word on the reward. A value handle.
#pragma once

#include "platform/ads/AdHandle.h"

#include <memory>
#include <string>

namespace engine {
class SceneObject;
}

namespace adnet {

class SecondaryFullScreenKind : public AdHandle {
public:
    void RegisterWith(engine::SceneObject& host) const;
    void Load() const;
    // Loaded and not disposed.
    bool IsValid() const { return Ready(); }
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

protected:
    struct Core : AdObject {
        Core(const std::shared_ptr<NetworkSimulation>& network, std::string kind,
             std::string placementId)
            : AdObject(network, std::move(kind), std::move(placementId)) {}
        engine::Event<> loaded, impression, clicked, closed, activityDestroyed;
        engine::Event<std::string> failed;
    };
    using AdHandle::AdHandle;
    // A new core of kind `Kind` on the running engine's secondary network, enlisted.
    template <class Kind>
    static std::shared_ptr<Kind> MakeCore(const char* kind, std::string placementId) {
        auto core = std::make_shared<Kind>(CurrentNetwork(), kind, std::move(placementId));
        core->Enlist();
        return core;
    }

private:
    static std::shared_ptr<NetworkSimulation> CurrentNetwork();
};

} // namespace adnet
