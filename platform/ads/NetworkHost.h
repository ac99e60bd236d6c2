// Places the three simulated ad networks in the running world: a component on an object kept
// across scene loads, created on first use, whose frame hook runs what the networks planned on
// the unscaled clock. Its networks go with it, and with the engine. Knows nothing of the game.
#pragma once

#include "platform/ads/PrimaryNetwork.h"
#include "platform/ads/SecondaryNetwork.h"
#include "platform/ads/VideoNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <memory>

namespace adnet {

class NetworkHost : public engine::ComponentOf<NetworkHost> {
public:
    static constexpr const char* kObjectName = "AdNetworks";

    // Every network takes the automatic policy of the running engine's configuration.
    NetworkHost();
    // A copy runs networks of its own, empty.
    NetworkHost(const NetworkHost& other);

    // The host of the running engine, placed on first use.
    static NetworkHost& Current();
    // Null while none is placed (or it was destroyed).
    static NetworkHost* Find() { return instance.Get(); }

    PrimaryNetwork& Primary() { return *primary_; }
    SecondaryNetwork& Secondary() { return *secondary_; }
    VideoNetwork& Video() { return *video_; }
    // Sets one policy on all three networks.
    void SetPolicy(const NetworkPolicy& policy);
    // Tells all three whether the app is in front (they show nothing while it is not).
    void SetInFront(bool inFront);

    void OnFrame() override;

private:
    void MakeNetworks();

    std::unique_ptr<PrimaryNetwork> primary_;
    std::unique_ptr<SecondaryNetwork> secondary_;
    std::unique_ptr<VideoNetwork> video_;

    static inline engine::Ref<NetworkHost> instance;
};

} // namespace adnet
