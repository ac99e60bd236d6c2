// The simulated video ad network: placements it loads and reloads by itself once initialised
// (the default one, which serves interstitials, and the named ones of its set-up), ready queries,
// shows, and the listeners it tells about readiness, errors, starts and finishes. One per running
// engine, placed with the other two by NetworkHost. Knows nothing of the game.
#pragma once

#include "platform/ads/NetworkSimulation.h"
#include "platform/engine/Handle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace adnet {

class VideoNetwork {
public:
    enum class ShowResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

    class Listener {
    public:
        virtual void OnVideoAdReady(const std::string& placementId) = 0;
        virtual void OnVideoAdDidError(const std::string& message) = 0;
        virtual void OnVideoAdDidStart(const std::string& placementId) = 0;
        virtual void OnVideoAdDidFinish(const std::string& placementId, ShowResult showResult) = 0;

    protected:
        ~Listener() = default;
    };

    static constexpr const char* kDefaultPlacement = "defaultVideo";

    // `placements`: the named placements of the network's set-up, besides the default one.
    VideoNetwork(NetworkPolicy policy, std::vector<std::string> placements);

    // The network of the running engine, placed on first use. Its named placements come from
    // the configuration key adnet.videoPlacements (comma-separated; "rewardedVideo" if absent).
    static VideoNetwork& Current();
    // Null while none is placed.
    static VideoNetwork* Find();

    // Starts loading every placement (under the automatic policy).
    void Initialise(std::string gameId, bool testMode);
    bool IsInitialised() const { return initialised_; }
    const std::string& GameId() const { return gameId_; }
    bool IsTestMode() const { return testMode_; }

    bool IsReady() const { return IsReady(kDefaultPlacement); }
    bool IsReady(std::string_view placementId) const;
    // Shows a ready placement; any other is reported as finished with the result Failed.
    void Show() { Show(kDefaultPlacement); }
    void Show(std::string_view placementId);

    // A listener that is a component is skipped once it is gone.
    template <class T>
    void AddListener(T& listener) {
        engine::HandleId alive;
        if constexpr (std::is_base_of_v<engine::Handled, T>) alive = listener.Handle();
        listeners_.push_back(ListenerEntry{&listener, alive});
    }
    void RemoveListener(const Listener& listener);
    std::size_t ListenerCount() const { return listeners_.size(); }

    // ---- what the front end draws, tests and the script driver reach
    std::vector<std::string> PlacementIds() const;
    std::optional<std::string> ShowingPlacement() const;
    NetworkSimulation& Simulation() { return *simulation_; }

    // ---- the network's side: the simulation, tests and the script driver report through these
    void ReportReady(std::string placementId);
    void ReportError(std::string message);
    void ReportStart(std::string placementId);
    void ReportFinish(std::string placementId, ShowResult result);
    // The placement's show ends: finished when watched to its end, else skipped.
    void EndShow(std::string placementId, bool watchedToEnd);

private:
    struct Placement {
        std::string id;
        bool ready = false;
        bool loading = false; // an automatic load or its retry is planned
        bool showing = false;
        std::uint64_t showCount = 0;
    };
    struct ListenerEntry {
        Listener* listener;
        engine::HandleId alive;
    };

    Placement* Find(std::string_view placementId);
    const Placement* Find(std::string_view placementId) const;
    void LoadByItself(const std::string& placementId);
    // Runs `tell` on every listener still there, at the next drain of the engine's queue.
    template <class F>
    void Tell(std::string what, F tell);

    std::shared_ptr<NetworkSimulation> simulation_;
    std::vector<Placement> placements_;
    std::vector<ListenerEntry> listeners_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialised_ = false;
};

std::string_view ShowResultName(VideoNetwork::ShowResult result);

} // namespace adnet
