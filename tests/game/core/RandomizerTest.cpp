/*
 * Checks the bounds, odds and replay of the random helpers, which draw from one global source.
 * Most tests sample an unseeded source often enough that a chance failure is negligible; the last
 * one seeds it and compares whole runs. The fixture clears the seed afterwards so that it cannot
 * reach the next test.
 */
#include "game/core/Randomizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <vector>

#include "engine/base/Random.h"

namespace orc::game {
namespace {

// Every test leaves the global source unseeded, as the game runs by default.
class RandomizerTest : public ::testing::Test {
protected:
    // Runs even when a fatal assertion leaves the test body early, so a seed is cleared then too.
    void TearDown() override { RandomSource::Global().Unseed(); }
};

TEST_F(RandomizerTest, IntegerDrawsExcludeTheMaximum) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int n = Randomizer::GetRandomNumber(Constants::GOLD_DROP_AMOUNT_RANGE);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 21);
        seen.insert(n);
    }
    // All of 1 to 20 turned up. With 2000 draws, the chance of missing one is far below anything a
    // test run would meet.
    EXPECT_EQ(seen.size(), 20u);
    // An empty or reversed range yields its minimum instead of failing.
    EXPECT_EQ(Randomizer::GetRandomNumber(5, 5), 5);
    EXPECT_EQ(Randomizer::GetRandomNumber(5, 2), 5);
    for (int i = 0; i < 200; ++i) {
        // The width of this range does not fit in an int, so a plain subtraction of the bounds
        // would overflow.
        const int n =
            Randomizer::GetRandomNumber(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(n, std::numeric_limits<int>::max());
    }
}

TEST_F(RandomizerTest, FloatDrawsStayWithinBothEnds) {
    for (int i = 0; i < 2000; ++i) {
        const float f = Randomizer::GetRandomNumber(-2.5f, 0.75f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 0.75f);
    }
    EXPECT_EQ(Randomizer::GetRandomNumber(3.0f, 3.0f), 3.0f);
}

TEST_F(RandomizerTest, DecisionsAtTheExtremes) {
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(Randomizer::GetRandomDecision(1.0f));
        ASSERT_FALSE(Randomizer::GetRandomDecision(-0.01f));
    }
    int hits = 0;
    for (int i = 0; i < 4000; ++i)
        hits += Randomizer::GetRandomDecision(0.25f) ? 1 : 0;
    // The standard deviation is about 27 hits, so a margin of 150 is more than five of them.
    EXPECT_NEAR(hits, 1000, 150);
}

TEST_F(RandomizerTest, RandomElementOfEmptyAndSingleLists) {
    std::vector<int> empty;
    // The element comes back as a pointer, so an empty list can answer with null; callers must
    // check before dereferencing.
    EXPECT_EQ(Randomizer::GetRandomElement(empty), nullptr);
    std::vector<int> one{7};
    ASSERT_NE(Randomizer::GetRandomElement(one), nullptr);
    EXPECT_EQ(*Randomizer::GetRandomElement(one), 7);
    const std::vector<int> three{1, 2, 3};
    std::set<int> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(*Randomizer::GetRandomElement(three));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(RandomizerTest, ASeededRunReplaysEveryDraw) {
    // Mixing the four kinds of draw in a fixed order checks that each of them follows the seed.
    // Everything is converted to double so that one vector can hold it.
    auto run = [] {
        std::vector<double> draws;
        for (int i = 0; i < 20; ++i) {
            draws.push_back(Randomizer::GetRandomNumber(0, 1000));
            draws.push_back(Randomizer::GetRandomNumber(0.0f, 1.0f));
            draws.push_back(Randomizer::GetRandomDecision(0.5f));
            draws.push_back(Randomizer::GetRandomID());
        }
        return draws;
    };
    RandomSource::Global().Seed(1234);
    const auto first = run();
    RandomSource::Global().Seed(1234);
    EXPECT_EQ(run(), first);
    RandomSource::Global().Seed(4321);
    // Guards against a source that ignores its seed and would pass the replay check by repeating
    // one sequence.
    EXPECT_NE(run(), first);
}

}  // namespace
}  // namespace orc::game
