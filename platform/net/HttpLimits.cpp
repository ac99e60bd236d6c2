/*
 * Reads the time and speed limits from the configuration, giving each its default and allowed
 * range; the body cap stays at its default for the caller to change.
 */
#include "platform/net/HttpLimits.h"

namespace net {

HttpLimits HttpLimits::FromConfiguration(const engine::Configuration& config) {
    constexpr double kHour = 3600;
    HttpLimits limits;
    limits.totalSeconds = config.Number(kTimeoutSetting, limits.totalSeconds, 0.1, kHour);
    limits.lowSpeedBytesPerSecond =
        config.Number(kLowSpeedBytesSetting, limits.lowSpeedBytesPerSecond, 0, 1e9);
    limits.lowSpeedSeconds =
        config.Number(kLowSpeedSecondsSetting, limits.lowSpeedSeconds, 0.1, kHour);
    return limits;
}

} // namespace net
