// The primary network's one rewarded video, shared by the whole game (PrimaryNetwork hands it
// out). It loads for an ad unit, is shown once per load, and reports the reward when watched to
// its end; the automatic policy plays it to its end after the show time. A value handle.
#pragma once

#include "platform/ads/AdHandle.h"
#include "platform/ads/LoadOptions.h"

#include <memory>
#include <string>

namespace adnet {

class PrimaryRewardedVideo : public AdHandle {
public:
    void Load(const LoadOptions& options, std::string adUnitId) const;
    bool IsLoaded() const { return Ready(); }
    // Shows a loaded video; anything else only logs that nothing is shown.
    void Show() const;

    engine::Event<>& Loaded() const;
    engine::Event<std::string>& FailedToLoad() const;
    engine::Event<>& Opening() const;
    engine::Event<>& Started() const;
    engine::Event<double, std::string>& Rewarded() const; // amount, type
    engine::Event<>& Closed() const;
    engine::Event<>& LeavingApplication() const;

    const std::string& AdUnitId() const { return Object().UnitId(); } // of the last load

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportLoaded() const;
    void ReportFailedToLoad(std::string message) const;
    void ReportOpening() const;
    void ReportStarted() const;
    void ReportRewarded(double amount, std::string type) const;
    void ReportClosed() const;
    void ReportLeavingApplication() const;
    // The show ends: watched to its end it reports the policy's reward, then the close.
    void EndShow(bool watchedToEnd) const;

private:
    friend class PrimaryNetwork;
    struct Core;
    using AdHandle::AdHandle;
    // Made by the primary network only: there is one per network.
    static PrimaryRewardedVideo Create(const std::shared_ptr<NetworkSimulation>& network);
};

} // namespace adnet
