/*
 * Pins the game's tuning tables to fixed numbers, so that a changed value fails here before it
 * alters the balance unnoticed. It also checks which keys the tables leave out and what a lookup
 * of such a key does.
 */
#include "game/core/Constants.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orc::game {
namespace {

using R = Enums::ResourceType;

TEST(ConstantsTest, TablesHoldTheirTuningValues) {
    // Each row carries a name because all rows share one comparison, and the name tells which
    // value differed.
    struct IntCase {
        const char* name;
        int actual;
        int expected;
    };
    const IntCase ints[] = {
        {"start gold", Constants::RESOURCES_START_AMOUNT.At(R::Gold), 200},
        {"start wood", Constants::RESOURCES_START_AMOUNT.At(R::Wood), 450},
        {"start stone", Constants::RESOURCES_START_AMOUNT.At(R::Stone), 120},
        {"start crystals", Constants::RESOURCES_START_AMOUNT.At(R::Crystals), 5},
        {"normal stars", Constants::MAX_STARS_COUNT_PER_DIFFICULTY.At(Enums::LevelDifficulty::Normal), 3},
        {"epic stars", Constants::MAX_STARS_COUNT_PER_DIFFICULTY.At(Enums::LevelDifficulty::Epic), 4},
        {"heroic stars", Constants::MAX_STARS_COUNT_PER_DIFFICULTY.At(Enums::LevelDifficulty::Heroic), 5},
        {"wood per tap", Constants::RESOURCE_PER_TAP.At(R::Wood), 5},
        {"stone per tap", Constants::RESOURCE_PER_TAP.At(R::Stone), 1},
        {"gold drop max", Constants::GOLD_DROP_AMOUNT_RANGE.Max, 21},
        {"crystal drop max", Constants::CRYSTALS_DROP_AMOUNT_RANGE.Max, 4},
        {"daily item level max", Constants::ITEMS_IN_DAILY_LOGIN_LEVEL_RANGE.Max, 7},
        {"offline item level min", Constants::ITEMS_LEVEL_RANGE.Min, 3},
        {"seconds in hour", Constants::SECONDS_IN_HOUR, 3600},
        {"building cost multiplier", Constants::BUILDING_COST_MULTIPLIER, 8},
    };
    for (const auto& c : ints)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    // Fractions are the single-precision values, compared exactly.
    EXPECT_EQ(Constants::DISABLED_GROUP_ALPHA, 0.65f);
    // The `f` suffix matters: 0.01 as a double is not equal to 0.01f, so an exact comparison with
    // it would fail.
    EXPECT_EQ(Constants::RESOURCE_DROP_CHANCE.At(R::Crystals), 0.01f);
    EXPECT_EQ(Constants::ITEMS_DROP_CHANCE.At(Enums::ItemGrade::Rare), 0.0125f);
    EXPECT_EQ(Constants::BUILDING_UPGRADE_COST_FACTOR, 1.2f);
    EXPECT_EQ(Constants::BLACK_TRANSPARENT.A, 0.6f);
    EXPECT_EQ(Constants::GAME_NATIVE_RESOLUTION.X, 1080.0f);
    EXPECT_EQ(Constants::GAME_NATIVE_RESOLUTION.Y, 1920.0f);
}

TEST(ConstantsTest, UpgradeChanceCoversLevelsOneToNineOnly) {
    EXPECT_EQ(Constants::UPGRADE_ITEM_CHANCE.Size(), 9u);
    // Levels count from 1 and the array from 0, so level 3 reads `expected[2]`, which is 0.9.
    const float expected[] = {1.0f, 1.0f, 0.9f, 0.85f, 0.6f, 0.3f, 0.1f, 0.05f, 0.01f};
    for (int level = 1; level <= 9; ++level) {
        EXPECT_EQ(Constants::UPGRADE_ITEM_CHANCE.At(level), expected[level - 1]) << level;
    }
    // The highest item level has no entry, so code that may hold such an item has to ask
    // `Contains` before it calls `At`.
    EXPECT_FALSE(Constants::UPGRADE_ITEM_CHANCE.Contains(Constants::MAX_ITEM_LEVEL));
}

TEST(ConstantsTest, LookingUpAMissingKeyIsAnError) {
    EXPECT_FALSE(Constants::RESOURCE_PER_TAP.Contains(R::Gold));
    // A missing key throws and does not read as zero. The cast to void discards the result on
    // purpose, as only the exception matters.
    EXPECT_THROW((void)Constants::RESOURCE_PER_TAP.At(R::Gold), std::out_of_range);
}

}  // namespace
}  // namespace orc::game
