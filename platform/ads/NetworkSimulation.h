// What each simulated ad network keeps besides its ads: its policy, a timeline of what it will
// do by itself (counted on the engine's unscaled clock, so loads go on while the game is paused
// and stepped tests stay exact), and the hand-over of every report to the game through the
// engine's queue, never from inside the call that caused it. Knows nothing of the game.
#pragma once

#include "platform/ads/NetworkPolicy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnet {

class AdObject;

// What becomes of a show asked for while the app is in the background, network by network.
enum class ShowInBackground {
    Waits,   // shown once the app is back in front
    Dropped, // never shown; the ad stays as it was
};

class NetworkSimulation {
public:
    // `noConnectionError`: the text this network gives a load that finds no connection.
    NetworkSimulation(std::string networkName, NetworkPolicy policy, std::string noConnectionError,
                      ShowInBackground away = ShowInBackground::Waits);

    const std::string& Name() const { return name_; }
    const NetworkPolicy& Policy() const { return policy_; }
    // What was already planned goes on (loads in flight, a shown ad's own close); the new
    // policy rules what is planned from now on, so no ad is left loading for ever.
    void SetPolicy(NetworkPolicy policy) { policy_ = std::move(policy); }

    // The device's reachability, as the running engine's app services report it.
    bool Reachable() const;
    const std::string& NoConnectionError() const { return noConnectionError_; }
    // While set, every load of this network fails with this error, whatever the policy: a
    // tester's network that keeps failing until told otherwise.
    void FailLoads(std::optional<std::string> error) { forcedFailure_ = std::move(error); }
    const std::optional<std::string>& ForcedFailure() const { return forcedFailure_; }
    // Why a load begun now cannot fill: the forced failure, then a missing connection.
    std::optional<std::string> LoadBlocked() const;

    // Runs `action` in the first frame at or past `seconds` of unscaled time from now.
    void After(double seconds, std::function<void()> action);
    // Runs what has come due; what those actions plan waits for a later frame.
    void RunDue(std::int64_t unscaledNanos);
    std::size_t PlannedCount() const { return planned_.size(); }

    // Nothing is shown while the app is in the background. Back in front, the shows that waited
    // begin in the order they were asked for.
    bool InFront() const { return inFront_; }
    void SetInFront(bool inFront);
    ShowInBackground Away() const { return away_; }
    // False in front: the caller shows now. In the background the show waits or is dropped,
    // as this network does, with a log line naming `what`; true.
    bool HoldShow(const std::string& what, std::function<void()> show);

    // True with the policy's fill rate, drawn from the engine's random source.
    bool DrawFill() const;

    // Gives a new ad object its number and lists it for Objects().
    std::uint64_t Enlist(const std::shared_ptr<AdObject>& object);
    // The ads of this network that someone still holds, oldest first.
    std::vector<std::shared_ptr<AdObject>> Objects() const;

    // Hands `report` to the game at the next drain of the engine's queue. A report whose handler
    // throws is logged with `what` and the game plays on.
    static void Post(std::string what, std::function<void()> report);

private:
    struct Planned {
        std::int64_t dueNanos;
        std::uint64_t sequence;
        std::function<void()> action;
    };

    std::string name_;
    NetworkPolicy policy_;
    ShowInBackground away_;
    bool inFront_ = true;
    std::vector<std::function<void()>> waitingShows_;
    std::vector<Planned> planned_; // by due time, then by order of planning
    std::uint64_t sequence_ = 0;
    std::string noConnectionError_;
    std::optional<std::string> forcedFailure_;
    std::uint64_t lastSerial_ = 0;
    mutable std::vector<std::weak_ptr<AdObject>> objects_;
};

} // namespace adnet
