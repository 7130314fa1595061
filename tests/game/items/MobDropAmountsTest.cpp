/*
 * Checks how much of a resource a dead mob drops. The first test passes the random part in by
 * hand, so the sums are exact and the integer limits can be reached; the second lets the generator
 * choose it and checks only the lowest and highest results.
 */
#include "game/items/MobDropAmounts.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/Random.h"

namespace orc::game {
namespace {

using Resource = Enums::ResourceType;
constexpr int kMax = std::numeric_limits<int>::max();

TEST(MobDropAmountsTest, AmountsFollowTheKingdomAndHoldAtTheIntegerLimits) {
    struct Case {
        const char* what;
        Resource type;
        int buildings, levelSum, levelIndex, randomPart;
        int amount;
    };
    // Gold is the random part plus buildings x (level index + 1). The wood rows fit 100 + 20 x
    // level sum and the stone rows 4 + 4 x level sum, so 10 gives 300 and 44. Sums past the
    // largest int stop there instead of wrapping.
    const Case cases[] = {
        {"gold, no buildings, first level: the random part alone", Resource::Gold, 0, 0, 0, 1, 1},
        {"gold, no buildings, first level, highest draw", Resource::Gold, 0, 0, 0, 20, 20},
        {"gold, three buildings on the second level: 1 + 3 x 2", Resource::Gold, 3, 0, 1, 1, 7},
        {"gold, three buildings on the second level: 20 + 3 x 2", Resource::Gold, 3, 0, 1, 20, 26},
        {"wood, level sum 0", Resource::Wood, 5, 0, 3, 0, 100},
        {"wood, level sum 10", Resource::Wood, 5, 10, 3, 0, 300},
        {"stone, level sum 0", Resource::Stone, 5, 0, 3, 0, 4},
        {"stone, level sum 10", Resource::Stone, 5, 10, 3, 0, 44},
        {"crystals are the random part", Resource::Crystals, 9, 9, 9, 3, 3},
        {"wood of a huge kingdom holds at the limit", Resource::Wood, 1, kMax, 0, 0, kMax},
        {"stone of a huge kingdom holds at the limit", Resource::Stone, 1, kMax / 2, 0, 0, kMax},
        {"gold of a huge kingdom holds at the limit", Resource::Gold, kMax, 0, kMax, 20, kMax},
        {"gold just below the limit is exact", Resource::Gold, kMax - 20, 0, 0, 20, kMax},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MobDropAmounts::DropAmountWithRandomPart(c.type, c.buildings, c.levelSum, c.levelIndex,
                                                           c.randomPart),
                  c.amount)
            << c.what;
    }
    // A type value without a formula of its own drops nothing.
    EXPECT_EQ(MobDropAmounts::DropAmountWithRandomPart(static_cast<Resource>(9), 1, 1, 1, 1), 0);
}

TEST(MobDropAmountsTest, RandomPartsSpanTheirRanges) {
    RandomSource::Global().Seed(3);
    // Minima start at the largest int and maxima at 0, so the first draw replaces them all.
    int goldMin = kMax, goldMax = 0, crystalsMin = kMax, crystalsMax = 0;
    for (int i = 0; i < 2000; ++i) {
        const int gold = MobDropAmounts::GetDropAmount(Resource::Gold, 3, 0, 1);
        const int crystals = MobDropAmounts::GetDropAmount(Resource::Crystals, 3, 0, 1);
        goldMin = std::min(goldMin, gold);
        goldMax = std::max(goldMax, gold);
        crystalsMin = std::min(crystalsMin, crystals);
        crystalsMax = std::max(crystalsMax, crystals);
    }
    RandomSource::Global().Unseed();
    // Three buildings at level index 1 add 6 to a random part of 1 to 20. With 2000 draws both
    // ends are sure to turn up in practice.
    EXPECT_EQ(goldMin, 7);
    EXPECT_EQ(goldMax, 26);
    EXPECT_EQ(crystalsMin, 1);
    EXPECT_EQ(crystalsMax, 3);
}

}  // namespace
}  // namespace orc::game
