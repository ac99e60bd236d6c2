/*
 * Keeps a sorted timeline of planned actions, which RunDue empties up to a given clock reading,
 * and a separate list of shows that wait for the foreground. Both are moved out before they run,
 * because an action may plan or hold more. Reports take neither path: Post puts them on the
 * engine's queue. Ads are listed weakly, so being listed keeps none of them alive.
 */
#include "platform/ads/NetworkSimulation.h"

#include "platform/engine/Engine.h"

#include <algorithm>
#include <exception>

namespace adnet {

NetworkSimulation::NetworkSimulation(std::string networkName, NetworkPolicy policy,
                                     std::string noConnectionError, ShowInBackground away)
    : name_(std::move(networkName)), policy_(std::move(policy)), away_(away),
      noConnectionError_(std::move(noConnectionError)) {}

void NetworkSimulation::SetInFront(bool inFront) {
    inFront_ = inFront;
    if (!inFront) return;
    // The loop runs over a local list, since a show that is held again would otherwise grow the
    // vector being walked.
    std::vector<std::function<void()>> shows = std::move(waitingShows_);
    waitingShows_.clear();
    for (auto& show : shows)
        show();
}

bool NetworkSimulation::HoldShow(const std::string& what, std::function<void()> show) {
    if (inFront_) return false;
    if (away_ == ShowInBackground::Waits) {
        engine::LogInfo(what + ": the app is in the background; shown when it is back");
        waitingShows_.push_back(std::move(show));
    } else {
        engine::LogInfo(what + ": the app is in the background; nothing is shown");
    }
    return true;
}

bool NetworkSimulation::Reachable() const {
    return engine::Engine::Current().App().IsNetworkReachable();
}

std::optional<std::string> NetworkSimulation::LoadBlocked() const {
    if (forcedFailure_) return forcedFailure_;
    if (!Reachable()) return noConnectionError_;
    return std::nullopt;
}

void NetworkSimulation::After(double seconds, std::function<void()> action) {
    const std::int64_t due =
        engine::Engine::Current().Time().UnscaledNanos() + engine::Clock::ToNanos(seconds);
    // The sequence number keeps equal due times in planning order. At 2 s on the clock, two calls
    // with 1 second both fall due at 3 s and run first come, first served; a later call with 0.5
    // is placed ahead of them at 2.5 s.
    Planned entry{due, sequence_++, std::move(action)};
    auto at = std::upper_bound(
        planned_.begin(), planned_.end(), entry, [](const Planned& a, const Planned& b) {
            return a.dueNanos != b.dueNanos ? a.dueNanos < b.dueNanos : a.sequence < b.sequence;
        });
    planned_.insert(at, std::move(entry));
}

void NetworkSimulation::RunDue(std::int64_t unscaledNanos) {
    // The list is sorted, so the first entry past the given time ends the due ones; an entry due
    // exactly now is included.
    auto end = std::find_if(planned_.begin(), planned_.end(),
                            [&](const Planned& p) { return p.dueNanos > unscaledNanos; });
    std::vector<Planned> due(std::make_move_iterator(planned_.begin()),
                             std::make_move_iterator(end));
    // Erased before anything runs: an action calling After inserts into planned_, which would
    // invalidate iterators into it.
    planned_.erase(planned_.begin(), end);
    for (Planned& p : due)
        p.action();
}

bool NetworkSimulation::DrawFill() const {
    // The comparison is strict, so a drawn 0 does not fill at a rate of 0.
    return engine::Engine::Current().Rng().Value() < static_cast<float>(policy_.fillRate);
}

std::uint64_t NetworkSimulation::Enlist(const std::shared_ptr<AdObject>& object) {
    // Dropping dead entries at each listing keeps the list from growing with ads nobody holds.
    // Serials only count up from 1, so a number is not reused.
    std::erase_if(objects_, [](const auto& weak) { return weak.expired(); });
    objects_.push_back(object);
    return ++lastSerial_;
}

std::vector<std::shared_ptr<AdObject>> NetworkSimulation::Objects() const {
    std::erase_if(objects_, [](const auto& weak) { return weak.expired(); });
    std::vector<std::shared_ptr<AdObject>> live;
    // The strong pointers keep the ads alive while the caller walks the result.
    for (const auto& weak : objects_)
        if (auto object = weak.lock()) live.push_back(std::move(object));
    return live;
}

void NetworkSimulation::Post(std::string what, std::function<void()> report) {
    engine::Engine::Current().Queue().Post([what = std::move(what), report = std::move(report)] {
        // An exception stops here and does not escape into the queue's drain.
        try {
            report();
        } catch (const std::exception& e) {
            engine::LogError("ad report '" + what + "' failed: " + e.what());
        } catch (...) {
            engine::LogError("ad report '" + what + "' failed");
        }
    });
}

} // namespace adnet
