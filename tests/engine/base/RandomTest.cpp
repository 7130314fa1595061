/*
 * Checks that the shared random source replays a sequence from the same seed and keeps to its
 * ranges. Each test seeds the global source and unseeds it at the end, so no fixed sequence leaks
 * into other tests.
 */
#include "engine/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace orc {

TEST(RandomSource, SeededSequencesReplay) {
    auto& r = RandomSource::Global();
    r.Seed(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 8; ++i)
        first.push_back(r.NextU32());
    r.Seed(42);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(r.NextU32(), first[i]);
    r.Unseed();
    EXPECT_FALSE(r.IsSeeded());
}

TEST(RandomSource, RangesHoldTheirEnds) {
    auto& r = RandomSource::Global();
    r.Seed(7);
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = r.NextInt(1, 4);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 4);
        sawMin |= n == 1;
        const float f = r.NextFloatInclusive();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_EQ(r.NextInt(5, 5), 5);
    // The upper end is excluded, and an empty or reversed range yields the first argument.
    EXPECT_EQ(r.NextInt(-3, -7), -3);
    r.Unseed();
}

}  // namespace orc
