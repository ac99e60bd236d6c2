/*
 * Checks the seeded generator through its draws alone: equal seeds repeat a sequence, integer
 * ranges leave out their maximum, and float ranges stay within both bounds.
 */
#include "platform/engine/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(Random, TheSameSeedGivesTheSameDraws) {
    engine::Random a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 20; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(Random, RangeExcludesItsMaximumAndCoversEveryValue) {
    engine::Random r(7);
    std::array<int, 3> seen{};
    for (int i = 0; i < 3000; ++i) {
        const int v = r.Range(4, 7);
        ASSERT_GE(v, 4);
        ASSERT_LT(v, 7);
        // Shifts the draws 4, 5 and 6 to slots 0, 1 and 2. The ASSERTs above end the test before a
        // stray value could index outside the array.
        ++seen[static_cast<std::size_t>(v - 4)];
    }
    for (int count : seen)
        EXPECT_GT(count, 800); // each near 1000
}

TEST(Random, AnEmptyRangeGivesItsMinimum) {
    engine::Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(0, 1), 0);
}

TEST(Random, FloatRangeStaysInsideItsBounds) {
    engine::Random r(3);
    for (int i = 0; i < 1000; ++i) {
        const float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
    }
}

} // namespace
