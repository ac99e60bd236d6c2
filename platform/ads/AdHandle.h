// The one handle type of every simulated ad: a shared reference to its object, what every kind
// reads the same way (number, load state, whether it is up), and the steps that each kind's
// loads, shows and reports are made of. Each network's ad types build on it with their own
// operations and report names. Copies are the same ad.
#pragma once

#include "platform/ads/AdObject.h"
#include "platform/ads/LoadState.h"
#include "platform/engine/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace adnet {

class AdHandle {
public:
    LoadState State() const { return object_->State(); }
    bool IsShowing() const { return object_->IsShowing(); }
    std::uint64_t Serial() const { return object_->Serial(); }
    // "<network> <kind> <number> (<unit>)", for log lines.
    std::string Describe() const { return object_->Describe(); }

    friend bool operator==(const AdHandle& a, const AdHandle& b) = default;

protected:
    explicit AdHandle(std::shared_ptr<AdObject> object) : object_(std::move(object)) {}

    AdObject& Object() const { return *object_; }
    template <class Core>
    Core& As() const {
        return static_cast<Core&>(*object_);
    }
    // Loaded and neither destroyed nor disposed: it can be shown.
    bool Ready() const { return !object_->IsGone() && object_->State() == LoadState::Loaded; }
    // Puts a loaded ad up; while the app is in the background the network holds or drops
    // `showAgain` instead. True when the automatic policy plays the show: the caller then
    // reports its start and plans its end.
    bool PutUp(std::function<void()> showAgain) const;

    // Each report reaches the game at the next drain of the engine's queue, logged as `what`,
    // and only while the ad can still report.
    void Tell(std::string what, engine::Event<>& event) const;
    // The load filled: the ad is ready, then `event`, then `after` (when given).
    void TellLoaded(std::string what, engine::Event<>& event,
                    std::function<void()> after = {}) const;
    void TellFailed(std::string what, engine::Event<std::string>& event, std::string error) const;
    // A report that ends the show (closed, or the screen it was on destroyed).
    void TellShowEnded(std::string what, engine::Event<>& event) const;

    // The handles of kind `Core` that someone still holds, oldest first.
    template <class Handle, class Core>
    static std::vector<Handle> Collect(const NetworkSimulation& network) {
        std::vector<Handle> found;
        for (auto& object : network.Objects())
            if (std::dynamic_pointer_cast<Core>(object)) found.push_back(Handle(object));
        return found;
    }

private:
    std::shared_ptr<AdObject> object_;
};

} // namespace adnet
