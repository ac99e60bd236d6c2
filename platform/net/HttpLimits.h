// What one HTTP GET may take: a cap on the body, a total time-out, and a low-speed limit
// against a server that drips its answer a byte at a time. The time limits come from the
// configuration, with defaults; knows nothing of curl or of the game.
#pragma once

#include "platform/engine/Configuration.h"

#include <cstddef>

namespace net {

struct HttpLimits {
    static constexpr const char* kTimeoutSetting = "net.timeoutSeconds";
    static constexpr const char* kLowSpeedBytesSetting = "net.lowSpeedBytesPerSecond";
    static constexpr const char* kLowSpeedSecondsSetting = "net.lowSpeedSeconds";

    // The version file is a few hundred bytes; this leaves it room to grow a hundredfold.
    std::size_t maxBodyBytes = 64 * 1024;
    // The whole answer, from the first connection attempt to the last byte.
    double totalSeconds = 30;
    // Fewer bytes than this a second, over a whole window of `lowSpeedSeconds`, ends the
    // transfer; 0 turns the check off.
    double lowSpeedBytesPerSecond = 100;
    double lowSpeedSeconds = 10;

    // The defaults, with each time setting the configuration holds; a bad one is logged there.
    static HttpLimits FromConfiguration(const engine::Configuration& config);
};

} // namespace net
