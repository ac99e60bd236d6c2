// A point in time as ticks of 100 ns since 0001-01-01 00:00:00, with its kind (no zone,
// universal or local), and the packed 64-bit form under which DatabaseManager stores it.
// Local times convert through the machine's time zone at that instant.
#pragma once

#include <cstdint>
#include <optional>

class DateTime {
public:
    enum class Kind : std::uint8_t { NoZone = 0, Universal = 1, Local = 2 };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // 9999-12-31 23:59:59.9999999, the last instant a date-time can hold.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    // 0001-01-01 00:00:00, with no zone.
    constexpr DateTime() = default;
    // Throws std::out_of_range for ticks outside 0..kMaxTicks.
    explicit DateTime(std::int64_t ticks, Kind kind = Kind::NoZone);
    // A calendar date and time of day; throws std::out_of_range for one that does not exist.
    static DateTime FromCalendar(int year, int month, int day, int hour, int minute, int second,
                                 Kind kind);

    static DateTime Now(); // local
    static DateTime UtcNow();

    std::int64_t Ticks() const { return ticks_; }
    Kind GetKind() const { return kind_; }

    // A time with no zone counts as local here and as universal in ToLocal. A result beyond
    // the first or last instant is held at that instant.
    DateTime ToUniversal() const;
    DateTime ToLocal() const;

    // Bits 0-61 the ticks, bits 62-63 the kind; a local time keeps its universal ticks, wrapped
    // below zero by adding 2^62 (the first hours of year 1 east of Greenwich).
    std::int64_t Packed() const;
    // None for a kind of 3 or for ticks outside 0..kMaxTicks once unpacked.
    static std::optional<DateTime> FromPacked(std::int64_t packed);

    // The same instant and the same kind.
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    std::int64_t ticks_ = 0;
    Kind kind_ = Kind::NoZone;
};
