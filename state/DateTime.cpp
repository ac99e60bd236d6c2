// Calendar arithmetic, the machine clock and time zone, and the packed form of DateTime. The
// zone comes from localtime_r, which also holds for dates long before the epoch.
#include "state/DateTime.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>

namespace {

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000; // 1970-01-01 00:00:00
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;
constexpr int kKindShift = 62;
constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << kKindShift) - 1;
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << kKindShift;

std::int64_t HeldInRange(std::int64_t ticks) {
    return std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// How far the machine's local time is ahead of universal time at a universal instant.
std::int64_t OffsetAtUniversal(std::int64_t universalTicks) {
    const std::int64_t sinceEpoch = HeldInRange(universalTicks) - kUnixEpochTicks;
    std::int64_t seconds = sinceEpoch / DateTime::kTicksPerSecond;
    if (sinceEpoch % DateTime::kTicksPerSecond < 0) --seconds;
    const auto instant = static_cast<std::time_t>(seconds);
    ::tzset(); // a zone changed while the game runs counts from the next conversion
    std::tm parts{};
    if (::localtime_r(&instant, &parts) == nullptr) return 0;
    return static_cast<std::int64_t>(parts.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// The offset that applies to a local wall time: guessed from the wall time read as universal,
// then taken at the universal instant that guess gives.
std::int64_t OffsetAtLocal(std::int64_t localTicks) {
    return OffsetAtUniversal(localTicks - OffsetAtUniversal(localTicks));
}

} // namespace

DateTime::DateTime(std::int64_t ticks, Kind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks)
        throw std::out_of_range("date-time ticks out of range: " + std::to_string(ticks));
    if (kind != Kind::NoZone && kind != Kind::Universal && kind != Kind::Local)
        throw std::out_of_range("date-time kind out of range");
}

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                Kind kind) {
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59)
        throw std::out_of_range("no such date-time");
    const std::int64_t days = sys_days{date}.time_since_epoch().count() + kDaysBeforeUnixEpoch;
    const std::int64_t seconds = std::int64_t{hour} * 3600 + minute * 60 + second;
    return DateTime(days * kTicksPerDay + seconds * kTicksPerSecond, kind);
}

DateTime DateTime::UtcNow() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch =
        std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(HeldInRange(kUnixEpochTicks + sinceEpoch.count()), Kind::Universal);
}

DateTime DateTime::Now() {
    return UtcNow().ToLocal();
}

DateTime DateTime::ToUniversal() const {
    if (kind_ == Kind::Universal) return *this;
    return DateTime(HeldInRange(ticks_ - OffsetAtLocal(ticks_)), Kind::Universal);
}

DateTime DateTime::ToLocal() const {
    if (kind_ == Kind::Local) return *this;
    return DateTime(HeldInRange(ticks_ + OffsetAtUniversal(ticks_)), Kind::Local);
}

std::int64_t DateTime::Packed() const {
    std::int64_t ticks = ticks_;
    if (kind_ == Kind::Local) {
        ticks -= OffsetAtLocal(ticks_);
        if (ticks < 0) ticks += kTicksCeiling;
    }
    const std::uint64_t kindBits = static_cast<std::uint64_t>(kind_) << kKindShift;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | kindBits);
}

std::optional<DateTime> DateTime::FromPacked(std::int64_t packed) {
    const auto bits = static_cast<std::uint64_t>(packed);
    const auto kind = static_cast<Kind>(bits >> kKindShift);
    if (kind != Kind::NoZone && kind != Kind::Universal && kind != Kind::Local) return std::nullopt;
    auto ticks = static_cast<std::int64_t>(bits & kTicksMask);
    if (kind == Kind::Local) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling; // wrapped below zero
        ticks += OffsetAtUniversal(ticks);
    }
    if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
    return DateTime(ticks, kind);
}
