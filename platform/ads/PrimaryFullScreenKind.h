// What the primary network's two full-screen kinds (the interstitial and the shared rewarded
// video) share: the ad unit, whether it is loaded, and the reports of a load and of a shown ad
// (opening, closed, leaving the application). Each kind adds its own load, show and, for the
// video, its start and reward. A value handle.
#pragma once

#include "platform/ads/AdHandle.h"

#include <memory>
#include <string>

namespace adnet {

class PrimaryFullScreenKind : public AdHandle {
public:
    bool IsLoaded() const { return Ready(); }

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedToLoad() const;
    engine::Event<>& Opening() const;
    engine::Event<>& Closed() const;
    engine::Event<>& LeavingApplication() const;

    const std::string& AdUnitId() const { return Object().UnitId(); }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedToLoad(std::string message) const;
    void ReportOpening() const;
    void ReportClosed() const;
    void ReportLeavingApplication() const;

protected:
    struct Core : AdObject {
        using AdObject::AdObject;
        engine::Event<> loaded, opening, closed, leaving;
        engine::Event<std::string> failed;
    };
    using AdHandle::AdHandle;
    // Begins a load that reports through this kind's load reports.
    void BeginLoad() const;
};

} // namespace adnet
