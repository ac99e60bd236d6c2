// Date-times: calendar ticks, the packed form with its kind bits and the local-time wrap, and
// GetTime, which turns every failure into the caller's default. Local times are checked in
// fixed POSIX zones so the machine's own zone does not matter.
#include "state/DateTime.h"
#include "state/DatabaseManager.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using testing_support::TestEngine;
using Kind = DateTime::Kind;

// Covers a date-time's path from calendar fields to ticks, to a packed 64-bit number, to decimal
// text in the store and back. The packed number holds the kind in its top two bits and the ticks
// in the lower 62, and a local time is packed as universal ticks, so its value depends on the zone
// in force. ZoneGuard therefore fixes TZ before any local time is converted. The GetTime tests
// then write through SetTime or plant raw text and compare the result with a fallback date.
constexpr std::int64_t kHour = 3600 * DateTime::kTicksPerSecond;
// One past the largest number that fits the 62 tick bits, so ticks below zero wrap to just under
// it. It is also the lower kind bit by itself, the one that marks universal time.
constexpr std::int64_t kCeiling = std::int64_t{1} << 62;

// Runs the test in the given zone and puts the machine's zone back afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        // The old value is copied before Use replaces the variable, because the pointer from
        // getenv may not survive setenv.
        if (const char* old = std::getenv("TZ")) old_ = old;
        Use(zone);
    }
    ~ZoneGuard() {
        // An unset TZ means the system's zone, while an empty one does not, so the two are
        // restored differently.
        if (old_) {
            ::setenv("TZ", old_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;
    // The C library picks up the new variable through tzset. Calling this again in mid-test moves
    // the reader to another zone while the guard still restores the first value.
    void Use(const char* zone) {
        ::setenv("TZ", zone, 1);
        ::tzset();
    }

private:
    std::optional<std::string> old_;
};

constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3"; // +1, +2 in summer
// POSIX zone texts count hours west of Greenwich, so -5 is five hours ahead of universal time; no
// summer rule follows.
constexpr const char* kPlusFive = "XST-5";

// Builds the expected local form independently of DateTime. Kind 2 sets the sign bit, so the work
// is done unsigned and the result comes out negative.
std::int64_t PackedLocal(std::int64_t universalTicks) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(universalTicks) |
                                     (std::uint64_t{2} << 62));
}

TEST(DateTime, CalendarDatesCountTicksFromTheFirstDayOfYearOne) {
    // The second row is one day, 864,000,000,000 ticks, plus one second of 10,000,000. The last
    // row is the start of the final second, 9,999,999 ticks before the largest value.
    const struct {
        int year, month, day, hour, minute, second;
        std::int64_t ticks;
    } cases[] = {{1, 1, 1, 0, 0, 0, 0},
                 {1, 1, 2, 0, 0, 1, 864'010'000'000},
                 {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000},
                 {2000, 1, 1, 0, 0, 0, 630'822'816'000'000'000},
                 {2024, 2, 29, 12, 30, 0, 638'448'066'000'000'000},
                 {9999, 12, 31, 23, 59, 59, DateTime::kMaxTicks - 9'999'999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.year);
        const DateTime t =
            DateTime::FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second, Kind::Local);
        EXPECT_EQ(t.Ticks(), c.ticks);
        EXPECT_EQ(t.GetKind(), Kind::Local);
    }
    // Fields out of range must throw and not carry over: 29 February 2023 does not become 1 March,
    // and hour 24 does not become the next day.
    const struct {
        int year, month, day, hour, minute, second;
    } missing[] = {{2023, 2, 29, 0, 0, 0}, {2024, 13, 1, 0, 0, 0}, {0, 1, 1, 0, 0, 0},
                   {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, -1, 0}};
    for (const auto& m : missing) {
        SCOPED_TRACE(m.year);
        EXPECT_THROW(DateTime::FromCalendar(m.year, m.month, m.day, m.hour, m.minute, m.second,
                                            Kind::Universal),
                     std::out_of_range);
    }
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTime, LocalAndUniversalConvertWithTheZoneOffsetOfThatInstant) {
    ZoneGuard zone(kCentralEurope);
    // One winter and one summer date, so a fixed offset cannot satisfy both: noon is 11:00
    // universal in January and 10:00 in July.
    const struct {
        int month;
        int localHour;
        int universalHour;
    } cases[] = {{1, 12, 11}, {7, 12, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.month);
        const auto local =
            DateTime::FromCalendar(2021, c.month, 15, c.localHour, 0, 0, Kind::Local);
        const auto universal =
            DateTime::FromCalendar(2021, c.month, 15, c.universalHour, 0, 0, Kind::Universal);
        EXPECT_EQ(local.ToUniversal(), universal);
        EXPECT_EQ(universal.ToLocal(), local);
        const DateTime noZone(local.Ticks());
        EXPECT_EQ(noZone.ToUniversal(), universal) << "converts as local time";
    }
    EXPECT_EQ(DateTime::Now().GetKind(), Kind::Local);
    EXPECT_EQ(DateTime::UtcNow().GetKind(), Kind::Universal);
}

TEST(DateTime, ThePackedFormHoldsTheKindInTheTopBitsAndLocalTimesAsUniversalTicks) {
    ZoneGuard zone(kCentralEurope);
    const auto noon = DateTime::FromCalendar(2021, 7, 15, 12, 0, 0, Kind::NoZone).Ticks();
    const auto universalTen = DateTime::FromCalendar(2021, 7, 15, 10, 0, 0, Kind::Universal);
    // NoZone has kind bits of zero, so its packed form is the plain tick count. The universal form
    // can be built with an OR because even the largest tick count stays below bit 62.
    EXPECT_EQ(DateTime(noon, Kind::NoZone).Packed(), noon);
    EXPECT_EQ(DateTime(noon, Kind::Universal).Packed(), noon | kCeiling);
    const std::int64_t local = DateTime(noon, Kind::Local).Packed();
    EXPECT_LT(local, 0);
    EXPECT_EQ(local, PackedLocal(universalTen.Ticks()));
}

struct GetTimeTest : ::testing::Test {
    TestEngine t;
    // Differs from every date stored in these tests, so a read that fell back to the default
    // cannot pass for a successful one.
    const DateTime fallback = DateTime::FromCalendar(2001, 2, 3, 4, 5, 6, Kind::Universal);
};

TEST_F(GetTimeTest, EachKindReadsBackAsTheSameInstantAndKind) {
    ZoneGuard zone(kCentralEurope);
    // Just over a tenth of a second, in ticks, so the round trip must keep more than whole
    // seconds.
    const std::int64_t fraction = 1'234'567;
    const DateTime days[] = {
        DateTime::FromCalendar(2021, 7, 15, 12, 0, 0, Kind::NoZone),
        DateTime::FromCalendar(2021, 1, 15, 23, 59, 59, Kind::NoZone),
        DateTime(0),
        DateTime(DateTime::kMaxTicks),
    };
    for (Kind kind : {Kind::NoZone, Kind::Universal, Kind::Local}) {
        for (const DateTime& day : days) {
            // Adding the fraction to the largest tick count would make the constructor throw, so
            // that day is used as it is.
            const std::int64_t ticks = day.Ticks() <= DateTime::kMaxTicks - fraction
                                           ? day.Ticks() + fraction
                                           : day.Ticks();
            const DateTime written(ticks, kind);
            SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + " " + std::to_string(ticks));
            DatabaseManager::SetTime("when", written);
            EXPECT_EQ(t->Store().GetText("when"), std::to_string(written.Packed()));
            EXPECT_EQ(DatabaseManager::GetTime("when", fallback), written);
        }
    }
}

TEST_F(GetTimeTest, ALocalTimeInTheFirstHoursOfYearOneWrapsAndReadsBack) {
    ZoneGuard zone(kPlusFive);
    const auto early =
        DateTime::FromCalendar(1, 1, 1, 1, 0, 0, Kind::Local); // 20:00 the day before, universal
    DatabaseManager::SetTime("when", early);
    // 01:00 less five hours is four hours before tick 0. Below zero the count wraps within 62
    // bits, to the ceiling minus four hours, and the reader has to undo this.
    EXPECT_EQ(t->Store().GetText("when"), std::to_string(PackedLocal(kCeiling - 4 * kHour)));
    EXPECT_EQ(DatabaseManager::GetTime("when", fallback), early);
}

TEST_F(GetTimeTest, ALocalTimeReadsBackAsTheSameInstantInTheReadersZone) {
    ZoneGuard zone(kPlusFive);
    DatabaseManager::SetTime("when", DateTime::FromCalendar(2021, 7, 15, 12, 0, 0, Kind::Local));
    zone.Use(kCentralEurope);
    // Noon at +5 is 07:00 universal, which is 09:00 in Central European summer time.
    EXPECT_EQ(DatabaseManager::GetTime("when", fallback),
              DateTime::FromCalendar(2021, 7, 15, 9, 0, 0, Kind::Local));
}

TEST_F(GetTimeTest, EveryFailureGivesTheCallersDefault) {
    // The last text below needs a zone ahead of universal time: its ticks are valid until five
    // hours are added.
    ZoneGuard zone(kPlusFive);
    EXPECT_EQ(DatabaseManager::GetTime("absent", fallback), fallback);
    // One tick past year 9999 still fits in 62 bits, so the bit layout alone does not rule it out
    // and the range must be checked.
    const std::uint64_t aboveMax = DateTime::kMaxTicks + 1;
    const std::string texts[] = {
        "",
        "abc",
        "12abc",
        "1.5",
        " ",
        "9223372036854775808",                                              // beyond 64 bits
        std::to_string(aboveMax),                                           // no zone
        std::to_string(static_cast<std::int64_t>(aboveMax | (1ull << 62))), // universal
        std::to_string(static_cast<std::int64_t>(3ull << 62)),              // no kind 3
        std::to_string(PackedLocal(DateTime::kMaxTicks)), // past the last instant once local
    };
    // The integer getter throws on texts such as "abc", but GetTime must turn the same problem
    // into the fallback.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        t->Store().SetText("when", text);
        EXPECT_EQ(DatabaseManager::GetTime("when", fallback), fallback);
    }
}

} // namespace
