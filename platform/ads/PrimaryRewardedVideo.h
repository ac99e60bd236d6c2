// The primary network's one rewarded video, shared by the whole game (PrimaryNetwork hands it
// out). It loads for an ad unit, is shown once per load, and reports the reward when watched to
// its end; the automatic policy plays it to its end after the show time. A value handle.
#pragma once

#include "platform/ads/LoadOptions.h"
#include "platform/ads/PrimaryFullScreenKind.h"

#include <memory>
#include <string>

namespace adnet {

class PrimaryRewardedVideo : public PrimaryFullScreenKind {
public:
    // Loads for `adUnitId`, which stays its unit until the next load.
    void Load(const LoadOptions& options, std::string adUnitId) const;
    // Shows a loaded video; anything else only logs that nothing is shown.
    void Show() const;

    engine::Event<>& Started() const;
    engine::Event<double, std::string>& Rewarded() const; // amount, type

    // ---- the network's side
    void ReportStarted() const;
    void ReportRewarded(double amount, std::string type) const;
    // The show ends: watched to its end it reports the policy's reward, then the close.
    void EndShow(bool watchedToEnd) const;

private:
    friend class PrimaryNetwork;
    struct Core;
    using PrimaryFullScreenKind::PrimaryFullScreenKind;
    // Made by the primary network only: there is one per network.
    static PrimaryRewardedVideo Create(const std::shared_ptr<NetworkSimulation>& network);
};

} // namespace adnet
