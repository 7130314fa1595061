/*
 * Checks the arithmetic behind building prices: turning floats into ints within the int range, the
 * price of a further building, the refund for the last one and the price of upgrades. The price
 * functions are called with plain counts, levels and factors, without a wallet or manager. Their
 * expected results show the same stop at the integer limit that the first two tests pin for the
 * conversions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/buildings/BuildingPrices.h"
#include "game/buildings/WholeNumbers.h"

namespace orc::game {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

TEST(WholeNumbersTest, RoundsHalvesToEvenAndStopsAtTheIntegerLimits) {
    struct Case {
        float value;
        int rounded;
    };
    // An exact half goes to the even neighbour: 2.5 gives 2, but 3.5 gives 4. 2147483520 is the
    // largest float below 2^31; from there on a plain cast to int would be undefined, so larger
    // values stop at the limit. Infinity counts as too large and NaN becomes 0.
    const Case cases[] = {{0.5f, 0},
                          {1.5f, 2},
                          {2.5f, 2},
                          {3.5f, 4},
                          {-0.5f, 0},
                          {-1.5f, -2},
                          {-2.5f, -2},
                          {14.4f, 14},
                          {14.6f, 15},
                          {84.4999f, 84},
                          {2147483520.0f, 2147483520},
                          {3.0e9f, kMaxInt},
                          {-3.0e9f, kMinInt},
                          {std::numeric_limits<float>::infinity(), kMaxInt},
                          {std::nanf(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(WholeNumbers::RoundToEven(c.value), c.rounded) << c.value;
}

TEST(WholeNumbersTest, TruncatesTowardZeroAndStopsAtTheIntegerLimits) {
    EXPECT_EQ(WholeNumbers::Truncate(14.6f), 14);
    EXPECT_EQ(WholeNumbers::Truncate(8.4f), 8);
    // Cut toward zero, so -2 where a floor would give -3.
    EXPECT_EQ(WholeNumbers::Truncate(-2.7f), -2);
    EXPECT_EQ(WholeNumbers::Truncate(1.0e12f), kMaxInt);
    EXPECT_EQ(WholeNumbers::Truncate(-1.0e12f), kMinInt);
}

TEST(BuildingPricesTest, EachStandingBuildingOfATypeMultipliesThePriceByEight) {
    struct Case {
        // Buildings of the type already there, before the one being priced.
        int standing;
        ResourcesCost cost;
    };
    // From the tenth building on, 8^n x 75 no longer fits an int and stays at the limit; the
    // tenth stone price (15 x 8^9) still fits.
    const Case cases[] = {{0, {75, 15}},
                          {1, {600, 120}},
                          {2, {4800, 960}},
                          {3, {38400, 7680}},
                          {4, {307200, 61440}},
                          {5, {2457600, 491520}},
                          {6, {19660800, 3932160}},
                          {7, {157286400, 31457280}},
                          {8, {1258291200, 251658240}},
                          {9, {kMaxInt, 2013265920}},
                          {10, {kMaxInt, kMaxInt}},
                          {40, {kMaxInt, kMaxInt}}};
    // Exact comparison works although the count goes in as a float: 75 or 15 times a power of two
    // needs few significant bits, so a float holds it without loss.
    for (const auto& c : cases)
        EXPECT_EQ(BuildingPrices::BuildingCost(static_cast<float>(c.standing)), c.cost) << c.standing;
}

TEST(BuildingPricesTest, RefundIsHalfOfWhatTheLastBuildingOfTheTypeCost) {
    struct Case {
        int standing;
        ResourcesCost refund;
    };
    // The refund for n standing is half the price asked at n - 1: for 2 it is 600 / 2 = 300. For
    // 10 the wood price was already capped, so half the cap comes back.
    const Case cases[] = {
        {1, {37, 7}}, {2, {300, 60}}, {3, {2400, 480}}, {4, {19200, 3840}}, {10, {kMaxInt / 2, 1006632960}}};
    for (const auto& c : cases)
        EXPECT_EQ(BuildingPrices::SellingPrice(c.standing), c.refund) << c.standing;
}

TEST(BuildingPricesTest, UpgradePricesGrowFromTheRoundedPriceBefore) {
    struct Case {
        int level;
        ResourcesCost plain;       // factor 1.2
        ResourcesCost spawnSpeed;  // factor 1.3
    };
    // Plain stone runs 10, 12, 14, 17, 20; without rounding on the way level 4 would be 20.7 and
    // give 21. At factor 1.3, 65 x 1.3 = 84.5 ends at the even 84, and the next level grows from
    // that 84.
    const Case cases[] = {{0, {50, 10}, {50, 10}},    {1, {60, 12}, {65, 13}},    {2, {72, 14}, {84, 17}},
                          {3, {86, 17}, {109, 22}},   {4, {103, 20}, {142, 29}},  {5, {124, 24}, {185, 38}},
                          {6, {149, 29}, {240, 49}},  {7, {179, 35}, {312, 64}},  {8, {215, 42}, {406, 83}},
                          {9, {258, 50}, {528, 108}}, {10, {310, 60}, {686, 140}}};
    for (const auto& c : cases) {
        EXPECT_EQ(BuildingPrices::UpgradeCost(c.level, 1.2f), c.plain) << c.level;
        EXPECT_EQ(BuildingPrices::UpgradeCost(c.level, 1.3f), c.spawnSpeed) << c.level;
    }
}

TEST(BuildingPricesTest, UpgradePricesOfVeryHighLevelsStayAtTheIntegerLimit) {
    // Growing by 1.2 from 50 and 10, both prices pass the int range by about level 106, so level
    // 1000 lies deep in the capped part.
    EXPECT_EQ(BuildingPrices::UpgradeCost(1000, 1.2f), (ResourcesCost{kMaxInt, kMaxInt}));
    // A level no player reaches must still answer at once, not walk through every level.
    EXPECT_EQ(BuildingPrices::UpgradeCost(kMaxInt, 1.3f), (ResourcesCost{kMaxInt, kMaxInt}));
}

}  // namespace
}  // namespace orc::game
