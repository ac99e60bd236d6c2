/*
 * Takes an ad through load and show, with the outcomes arriving later as callbacks. BeginLoad sets
 * Loading and plans the outcome; setting Loaded or Failed is left to the callbacks, as nothing
 * here does it. BeginShow accepts only Loaded, and PlanShowEnd belongs after it because it
 * captures the count BeginShow has just raised. The network is held weakly and locked for each
 * use, while pending callbacks hold the ad strongly.
 */
#include "platform/ads/AdObject.h"

#include "platform/engine/Log.h"

namespace adnet {

AdObject::AdObject(const std::shared_ptr<NetworkSimulation>& network, std::string kind,
                   std::string unitId)
    : network_(network), networkName_(network ? network->Name() : "no"), kind_(std::move(kind)),
      unitId_(std::move(unitId)) {}

void AdObject::Enlist() {
    // shared_from_this needs an owning shared_ptr, so the constructor cannot do this. With the
    // network gone the serial stays 0, a number no listed ad gets.
    if (auto network = network_.lock()) serial_ = network->Enlist(shared_from_this());
}

void AdObject::MarkGone() {
    gone_ = true;
    showing_ = false;
}

void AdObject::RegisterHost(engine::SceneObject& host) {
    registered_ = true;
    host_ = host;
}

std::string AdObject::Describe() const {
    return networkName_ + " " + kind_ + " " + std::to_string(serial_) + " (" + unitId_ + ")";
}

void AdObject::Report(std::string what, std::function<void()> report) {
    NetworkSimulation::Post(Describe() + ": " + what,
                            [self = shared_from_this(), report = std::move(report)] {
                                if (self->Reachable()) report();
                            });
}

bool AdObject::BeginLoad(std::function<void()> filled,
                         std::function<void(const std::string& error)> failed) {
    if (gone_) {
        engine::LogWarning(Describe() + " is destroyed and loads nothing");
        return false;
    }
    state_ = LoadState::Loading;
    auto network = network_.lock();
    if (!network) {
        engine::LogWarning(Describe() + ": its network is gone; the load never completes");
        return true;
    }
    const std::optional<std::string> blocked = network->LoadBlocked();
    // These cases skip the latency. A blocked load posts its error to the queue at once; an
    // unblocked manual load posts nothing and stays Loading until an outcome is reported from
    // outside.
    if (!network->Policy().automatic || network->ForcedFailure()) {
        if (blocked)
            NetworkSimulation::Post(
                Describe() + ": " + *blocked,
                [self = shared_from_this(), error = *blocked, failed = std::move(failed)] {
                    // An outcome reported before the queue drains has already moved the state on,
                    // and this late error is then dropped.
                    if (!self->gone_ && self->state_ == LoadState::Loading) failed(error);
                });
        return true;
    }
    // The network holds the object until the outcome, as a real one would.
    network->After(network->Policy().loadSeconds,
                   [self = shared_from_this(), weakNetwork = network_, filled = std::move(filled),
                    failed = std::move(failed)] {
                       // The network's own timeline stores this callback, so a strong pointer to
                       // the network in it would be a cycle that keeps both alive.
                       auto net = weakNetwork.lock();
                       if (!net || self->gone_) return;
                       if (const auto why = net->LoadBlocked()) {
                           failed(*why);
                       } else if (net->DrawFill()) {
                           filled();
                       } else {
                           failed("No fill");
                       }
                   });
    return true;
}

bool AdObject::HeldInBackground(std::function<void()> show) const {
    auto network = network_.lock();
    return network && network->HoldShow(Describe(), std::move(show));
}

bool AdObject::BeginShow() {
    if (gone_ || state_ != LoadState::Loaded) {
        engine::LogWarning(Describe() + " is " +
                           std::string(gone_ ? "destroyed" : LoadStateName(state_)) +
                           ": nothing is shown");
        return false;
    }
    // The state stays Shown after the close, which forces a new load before the next show; only
    // showing_ is cleared by EndShowing.
    state_ = LoadState::Shown;
    showing_ = true;
    ++showCount_;
    return true;
}

void AdObject::PlanShowEnd(std::function<void()> ended) {
    auto network = network_.lock();
    if (!network || !network->Policy().automatic) return;
    network->After(network->Policy().showSeconds,
                   [self = shared_from_this(), show = showCount_, ended = std::move(ended)] {
                       // The count tells shows apart. With 5 seconds of show time, an ad shown at
                       // 0, closed at 2, reloaded and shown again at 4 meets the first timer at 5
                       // with count 1 against 2, so the second show runs on to 9.
                       if (self->showing_ && self->showCount_ == show && !self->gone_) ended();
                   });
}

} // namespace adnet
