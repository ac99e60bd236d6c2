/*
 * Keeps a fixed list of placements and moves each through loading, ready and showing. Initialise
 * starts the loads, a ready report makes a placement showable, Show uses that readiness up, and
 * the finish report starts the next load. Under the automatic policy timed callbacks drive this
 * cycle; otherwise the Report methods and EndShow have to be called from outside. Reports go
 * through Tell to a queue, so the state they change and the listeners they call follow later, not
 * before the Report method returns.
 */
#include "platform/ads/VideoNetwork.h"

#include "platform/ads/NetworkHost.h"
#include "platform/engine/Log.h"

#include <algorithm>

namespace adnet {

std::string_view ShowResultName(VideoNetwork::ShowResult result) {
    switch (result) {
    case VideoNetwork::ShowResult::Failed:
        return "failed";
    case VideoNetwork::ShowResult::Skipped:
        return "skipped";
    case VideoNetwork::ShowResult::Finished:
        return "finished";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "?";
}

VideoNetwork::VideoNetwork(NetworkPolicy policy, std::vector<std::string> placements)
    : simulation_(std::make_shared<NetworkSimulation>("video", std::move(policy),
                                                      "Internet connection not available",
                                                      ShowInBackground::Dropped)) {
    // The default placement goes in first, so a set-up that names it again is caught as a
    // duplicate. Empty and repeated names are dropped: {"", "a", "a"} gives the default placement
    // and "a". The list does not grow after this, so pointers from Find stay valid for the
    // network's life.
    placements_.push_back(Placement{kDefaultPlacement});
    for (std::string& id : placements)
        if (!id.empty() && !Find(id)) placements_.push_back(Placement{std::move(id)});
}

VideoNetwork& VideoNetwork::Current() {
    return NetworkHost::Current().Video();
}

VideoNetwork* VideoNetwork::Find() {
    NetworkHost* host = NetworkHost::Find();
    return host ? &host->Video() : nullptr;
}

VideoNetwork::Placement* VideoNetwork::Find(std::string_view placementId) {
    auto it = std::find_if(placements_.begin(), placements_.end(),
                           [&](const Placement& p) { return p.id == placementId; });
    return it != placements_.end() ? &*it : nullptr;
}

const VideoNetwork::Placement* VideoNetwork::Find(std::string_view placementId) const {
    // The cast only reuses the search; the other overload changes nothing, and the result is const
    // again on return.
    return const_cast<VideoNetwork*>(this)->Find(placementId);
}

void VideoNetwork::Initialise(std::string gameId, bool testMode) {
    gameId_ = std::move(gameId);
    testMode_ = testMode;
    // Must be set before the loop, as LoadByItself returns at once while it is false.
    initialised_ = true;
    for (const Placement& p : placements_)
        LoadByItself(p.id);
}

bool VideoNetwork::IsReady(std::string_view placementId) const {
    const Placement* p = Find(placementId);
    return p && p->ready;
}

void VideoNetwork::Show(std::string_view placementId) {
    // The network owns the simulation, so `this` outlives a show that waits in it.
    const std::string id(placementId);
    if (simulation_->HoldShow("video network placement '" + id + "'", [this, id] { Show(id); })) {
        // It tells of a show it will not make as of one that failed.
        if (simulation_->Away() == ShowInBackground::Dropped) ReportFinish(id, ShowResult::Failed);
        return;
    }
    Placement* p = Find(placementId);
    if (!p || !p->ready) {
        engine::LogWarning("video network: placement '" + std::string(placementId) + "' is " +
                           (p ? "not ready" : "unknown") + ": nothing is shown");
        ReportFinish(std::string(placementId), ShowResult::Failed);
        return;
    }
    // Readiness is spent by the show itself, so a second show needs another ready report.
    p->ready = false;
    p->showing = true;
    // Numbers this show so that its timer cannot end a later one. If show 1 is skipped early and
    // show 2 begins before the first timer fires, that timer finds showCount 2 instead of 1 and
    // does nothing.
    const std::uint64_t show = ++p->showCount;
    // Under a manual policy the placement stays showing, with no start reported, until a finish is
    // reported for it.
    if (!simulation_->Policy().automatic) return;
    ReportStart(p->id);
    simulation_->After(simulation_->Policy().showSeconds,
                       [this, alive = std::weak_ptr(simulation_), id = p->id, show] {
                           if (alive.expired()) return;
                           const Placement* shown = Find(id);
                           if (shown && shown->showing && shown->showCount == show)
                               EndShow(id, true);
                       });
}

void VideoNetwork::RemoveListener(const Listener& listener) {
    // Compares addresses, so a listener added twice loses both entries in one call.
    std::erase_if(listeners_, [&](const ListenerEntry& e) { return e.listener == &listener; });
}

std::vector<std::string> VideoNetwork::PlacementIds() const {
    std::vector<std::string> ids;
    for (const Placement& p : placements_)
        ids.push_back(p.id);
    return ids;
}

std::optional<std::string> VideoNetwork::ShowingPlacement() const {
    // If several placements are showing, the first in set-up order is returned, with the default
    // one ahead of the rest.
    for (const Placement& p : placements_)
        if (p.showing) return p.id;
    return std::nullopt;
}

// Reports are planned by the timeline, which the network owns, so `this` outlives them; the
// queue may not, hence the weak check there.
template <class F>
void VideoNetwork::Tell(std::string what, F tell) {
    // The weak pointer stands for the network's own life: once the network is gone and nothing
    // else holds the simulation, the queued action returns before it touches `this`.
    NetworkSimulation::Post("video network: " + what,
                            [this, alive = std::weak_ptr(simulation_), tell = std::move(tell)] {
                                if (alive.expired()) return;
                                tell(*this);
                            });
}

void VideoNetwork::ReportReady(std::string placementId) {
    Tell("ready " + placementId, [id = std::move(placementId)](VideoNetwork& net) {
        if (Placement* p = net.Find(id)) p->ready = true;
        // Loops over a copy, so a listener may add or remove listeners from its callback without
        // invalidating the iteration. An entry with no handle is not a component and is called
        // unchecked; the others must still resolve.
        for (const ListenerEntry& e : std::vector(net.listeners_))
            if (!e.alive || engine::HandleTable::Resolve(e.alive)) e.listener->OnVideoAdReady(id);
    });
}

void VideoNetwork::ReportError(std::string message) {
    Tell("error", [message = std::move(message)](VideoNetwork& net) {
        for (const ListenerEntry& e : std::vector(net.listeners_))
            if (!e.alive || engine::HandleTable::Resolve(e.alive))
                e.listener->OnVideoAdDidError(message);
    });
}

// Changes no placement state: Show has already marked the placement as showing.
void VideoNetwork::ReportStart(std::string placementId) {
    Tell("start " + placementId, [id = std::move(placementId)](VideoNetwork& net) {
        for (const ListenerEntry& e : std::vector(net.listeners_))
            if (!e.alive || engine::HandleTable::Resolve(e.alive))
                e.listener->OnVideoAdDidStart(id);
    });
}

void VideoNetwork::ReportFinish(std::string placementId, ShowResult result) {
    Tell("finish " + placementId + " " + std::string(ShowResultName(result)),
         [id = std::move(placementId), result](VideoNetwork& net) {
             Placement* p = net.Find(id);
             // Only a showing placement is released and loaded again. A finish for one that is not
             // showing, such as a show refused because it was not ready, just tells the listeners.
             if (p && p->showing) {
                 p->showing = false;
                 net.LoadByItself(id);
             }
             for (const ListenerEntry& e : std::vector(net.listeners_))
                 if (!e.alive || engine::HandleTable::Resolve(e.alive))
                     e.listener->OnVideoAdDidFinish(id, result);
         });
}

void VideoNetwork::EndShow(std::string placementId, bool watchedToEnd) {
    ReportFinish(std::move(placementId), watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
}

// Under the automatic policy: ready after the latency when it fills and the device is online,
// else an error and another try after the retry time.
void VideoNetwork::LoadByItself(const std::string& placementId) {
    Placement* p = Find(placementId);
    // `loading` allows one chain of load and retry per placement, so a call made while one is
    // planned adds no second.
    if (!p || p->loading || !initialised_ || !simulation_->Policy().automatic) return;
    p->loading = true;
    simulation_->After(simulation_->Policy().loadSeconds,
                       [this, alive = std::weak_ptr(simulation_), id = placementId] {
                           if (alive.expired()) return;
                           Placement* loading = Find(id);
                           if (!loading) return;
                           loading->loading = false;
                           // Asked when the load ends, not when it starts, so a device that came
                           // online during the latency can still fill. While blocked, no fill is
                           // drawn.
                           const auto blocked = simulation_->LoadBlocked();
                           if (!blocked && simulation_->DrawFill()) {
                               ReportReady(id);
                               return;
                           }
                           ReportError(blocked ? *blocked : "placement '" + id + "' has no fill");
                           // Raised again to cover the wait for the retry, then cleared just
                           // before the next attempt, which would otherwise return at once. With
                           // loadSeconds 2 and retrySeconds 10, a load without fill reports its
                           // error at 2, starts again at 12 and can be ready at 14.
                           loading->loading = true;
                           simulation_->After(simulation_->Policy().retrySeconds,
                                              [this, alive2 = std::weak_ptr(simulation_), id] {
                                                  if (alive2.expired()) return;
                                                  if (Placement* again = Find(id))
                                                      again->loading = false;
                                                  LoadByItself(id);
                                              });
                       });
}

} // namespace adnet
