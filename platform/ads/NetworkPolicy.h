// How a simulated ad network behaves by itself. The automatic policy completes loads after a
// latency on the unscaled clock and fills them by chance; a shown ad closes itself after a set
// time, as if watched to its end. The manual policy does nothing by itself: tests and the script
// driver report every outcome. Knows nothing of the game.
#pragma once

#include "platform/engine/Configuration.h"

#include <string>

namespace adnet {

struct NetworkPolicy {
    bool automatic = true;
    double loadSeconds = 1.0;   // unscaled seconds from a load to its outcome
    double fillRate = 0.9;      // chance, 0..1, that a load fills (the engine's random source)
    double showSeconds = 5.0;   // unscaled seconds a shown ad stays up before it closes itself
    double retrySeconds = 10.0; // the video network tries an unfilled placement again after this
    double rewardAmount = 1.0;
    std::string rewardType = "reward";

    // Nothing happens by itself.
    static NetworkPolicy Manual();
    // The automatic policy, with the keys adnet.loadSeconds, adnet.fillRate, adnet.showSeconds
    // and adnet.retrySeconds of the game's configuration where given; a bad value is logged and
    // left at its default.
    static NetworkPolicy FromConfiguration(const engine::Configuration& config);
};

} // namespace adnet
