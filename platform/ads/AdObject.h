// What every simulated ad object has, whatever its network and kind: its number, ad unit or
// placement, where its load stands, whether it is up, whether it was destroyed, and the scene
// object it reports through. Reports go out through the engine's queue and reach the game only
// while the object can still report. The typed ad handles of each network build on it.
#pragma once

#include "platform/ads/LoadState.h"
#include "platform/ads/NetworkSimulation.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace adnet {

class AdObject : public std::enable_shared_from_this<AdObject> {
public:
    AdObject(const std::shared_ptr<NetworkSimulation>& network, std::string kind,
             std::string unitId);
    virtual ~AdObject() = default;
    AdObject(const AdObject&) = delete;
    AdObject& operator=(const AdObject&) = delete;

    // Numbers the object and lists it with its network; call once, right after make_shared.
    void Enlist();

    std::uint64_t Serial() const { return serial_; }
    const std::string& Kind() const { return kind_; }
    const std::string& UnitId() const { return unitId_; }
    void SetUnitId(std::string unitId) { unitId_ = std::move(unitId); }
    LoadState State() const { return state_; }
    void SetState(LoadState state) { state_ = state; }
    bool IsShowing() const { return showing_; }
    // Destroyed or disposed: it loads, shows and reports nothing more.
    bool IsGone() const { return gone_; }
    void MarkGone();
    // Once registered, the object reports only while that scene object exists.
    void RegisterHost(engine::SceneObject& host);
    bool Reachable() const { return !gone_ && (!registered_ || host_); }
    // "<network> <kind> <number> (<unit>)", for log lines.
    std::string Describe() const;
    std::shared_ptr<NetworkSimulation> Network() const { return network_.lock(); }

    // Runs `report` at the next drain of the engine's queue if the object can still report then.
    void Report(std::string what, std::function<void()> report);
    // Marks a load begun; under the automatic policy `filled` or `failed` (with "No fill") runs
    // after the latency. Without a connection the load fails with the network's own
    // no-connection error: at once under the manual policy, at the outcome under the automatic
    // one (so a connection lost while loading fails it too). False (with a log line) once the
    // object is gone.
    bool BeginLoad(std::function<void()> filled,
                   std::function<void(const std::string& error)> failed);
    // While the app is in the background: the show waits (`show` runs once the app is back) or
    // is dropped, as the network does; true. False in front.
    bool HeldInBackground(std::function<void()> show) const;
    // Puts a loaded ad up and spends it; false (with a log line) when it is not loaded.
    bool BeginShow();
    // Under the automatic policy, runs `ended` after the show time unless this show ended first.
    void PlanShowEnd(std::function<void()> ended);
    // The close or finish report of the show has reached the game.
    void EndShowing() { showing_ = false; }

private:
    std::weak_ptr<NetworkSimulation> network_;
    std::string networkName_;
    std::string kind_;
    std::string unitId_;
    std::uint64_t serial_ = 0;
    std::uint64_t showCount_ = 0;
    LoadState state_ = LoadState::None;
    bool showing_ = false;
    bool gone_ = false;
    bool registered_ = false;
    engine::Ref<engine::SceneObject> host_;
};

} // namespace adnet
