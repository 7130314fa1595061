/*
 * Checks how the building manager counts standing buildings by type and works out prices, refunds
 * and purchases from those counts and the wallet. Building takes the price from the wallet and
 * raises the count, a restored building raises it without a purchase, and selling or clearing
 * brings it down. The next price follows the count: 75 wood and 15 stone, times 8 for each
 * standing building of that type. Each test gets a fresh wallet and manager, so counts begin at
 * zero.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "game/buildings/BuildingManager.h"
#include "game/core/Wallet.h"

namespace orc::game {
namespace {

using Type = Enums::BuildingType;
using Resource = Enums::ResourceType;

class BuildingManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        wallet.InitResourcesDictionary(std::nullopt);
        manager.Init();
    }
    void SetWoodAndStone(int wood, int stone) { wallet.InitWoodAndStoneResource(wood, stone); }
    int Amount(Resource type) { return wallet.GetGameResource(type)->GetResourceAmount(); }

    // Must stay above manager, which is constructed from it: members are built in the order of
    // their declaration.
    Wallet wallet;
    BuildingManager manager{wallet};
};

TEST_F(BuildingManagerTest, OnlyTheSevenUnitBuildingsAreBuildable) {
    const std::vector<Type> expected{Type::Archery,          Type::Barracks,  Type::Fletchery, Type::Stables,
                                     Type::InfantryBarracks, Type::MageTower, Type::Temple};
    // Compares the order too, so a reordered list fails just as a missing type does.
    EXPECT_EQ(manager.AllBuildingsTypes(), expected);
    EXPECT_EQ(manager.BuildingVisualDataMap().size(), expected.size());
    // With a million of each resource, a refusal can come from the type alone. Cost and refund are
    // empty rather than zero, so a caller has to test them before use.
    for (const Type type : {Type::Farm, Type::Empty}) {
        SetWoodAndStone(1'000'000, 1'000'000);
        EXPECT_EQ(manager.GetVisualData(type), nullptr);
        EXPECT_FALSE(manager.GetBuildingResourcesCost(type));
        EXPECT_FALSE(manager.CanBuildNewBuilding(type));
        EXPECT_FALSE(manager.BuildABuilding(type));
        EXPECT_FALSE(manager.GetBuildingSellingPrice(type));
        EXPECT_EQ(Amount(Resource::Wood), 1'000'000);
    }
}

TEST_F(BuildingManagerTest, UnitTypesMapToTheirBuildings) {
    using Unit = Enums::UnitNames;
    const std::pair<Unit, Type> table[] = {{Unit::Archer, Type::Archery},
                                           {Unit::Swordsman, Type::Barracks},
                                           {Unit::Crossbowman, Type::Fletchery},
                                           {Unit::Knight, Type::Stables},
                                           {Unit::Infantry, Type::InfantryBarracks},
                                           {Unit::Mage, Type::MageTower},
                                           {Unit::Priest, Type::Temple}};
    for (const auto& [unit, building] : table)
        EXPECT_EQ(BuildingManager::GetBuildingTypeForUnit(unit), building);
    // A value outside the table falls back to Archery instead of failing.
    EXPECT_EQ(BuildingManager::GetBuildingTypeForUnit(static_cast<Unit>(42)), Type::Archery);

    const std::vector<Unit> unlocked{Unit::Mage, Unit::Archer};
    // Follows the order of the unlocked units, Mage first, not that of AllBuildingsTypes, where
    // Archery leads.
    EXPECT_EQ(manager.GetAllAvailableBuildings(unlocked),
              (std::vector<Type>{Type::MageTower, Type::Archery}));
}

TEST_F(BuildingManagerTest, PricesRiseOnlyWithBuildingsOfTheSameType) {
    SetWoodAndStone(10'000, 10'000);
    ASSERT_TRUE(manager.BuildABuilding(Type::Archery));
    EXPECT_EQ(Amount(Resource::Wood), 10'000 - 75);
    EXPECT_EQ(Amount(Resource::Stone), 10'000 - 15);
    // One Archery stands, so the next costs 75 x 8 = 600 and 15 x 8 = 120. Barracks has none
    // standing and keeps the base price.
    EXPECT_EQ(manager.GetBuildingResourcesCost(Type::Archery), (ResourcesCost{600, 120}));
    EXPECT_EQ(manager.GetBuildingResourcesCost(Type::Barracks), (ResourcesCost{75, 15}));
    EXPECT_TRUE(manager.HasAnyBuildingOfType(Enums::UnitNames::Archer));
    EXPECT_FALSE(manager.HasAnyBuildingOfType(Enums::UnitNames::Swordsman));

    ASSERT_TRUE(manager.BuildABuilding(Type::Archery));
    EXPECT_EQ(Amount(Resource::Wood), 10'000 - 75 - 600);
    EXPECT_EQ(manager.GetBuildingsAmount(Type::Archery), 2);
    // Half of what the second one cost, 600 and 120, not half of the next price, 4800 and 960.
    EXPECT_EQ(manager.GetBuildingSellingPrice(Type::Archery), (ResourcesCost{300, 60}));
}

TEST_F(BuildingManagerTest, AWalletShortOfEitherResourceBuildsNothing) {
    // Each pair is one short in one resource and ample in the other. A refusal must leave both
    // amounts as they were, including the one that would have sufficed.
    for (const auto& [wood, stone] : {std::pair{74, 1000}, std::pair{1000, 14}}) {
        SetWoodAndStone(wood, stone);
        EXPECT_FALSE(manager.CanBuildNewBuilding(Type::Archery));
        EXPECT_FALSE(manager.BuildABuilding(Type::Archery));
        EXPECT_EQ(Amount(Resource::Wood), wood);
        EXPECT_EQ(Amount(Resource::Stone), stone);
        EXPECT_EQ(manager.GetBuildingsAmount(Type::Archery), 0);
    }
    // The exact price is enough, so the check against the wallet includes equality.
    SetWoodAndStone(75, 15);
    EXPECT_TRUE(manager.BuildABuilding(Type::Archery));
    EXPECT_EQ(Amount(Resource::Wood), 0);
    EXPECT_EQ(Amount(Resource::Stone), 0);
}

TEST_F(BuildingManagerTest, SellingLowersTheTrackerAndTheNextPrice) {
    SetWoodAndStone(75, 15);
    ASSERT_TRUE(manager.BuildABuilding(Type::Archery));
    // Halves are cut down: 75 / 2 = 37.5 gives 37 and 15 / 2 = 7.5 gives 7.
    EXPECT_EQ(manager.GetBuildingSellingPrice(Type::Archery), (ResourcesCost{37, 7}));
    manager.SellBuilding(Type::Archery);
    EXPECT_EQ(manager.GetBuildingResourcesCost(Type::Archery), (ResourcesCost{75, 15}));
    // A count cannot go below nothing, whatever calls it.
    manager.SellBuilding(Type::Archery);
    EXPECT_EQ(manager.GetBuildingsAmount(Type::Archery), 0);
}

TEST_F(BuildingManagerTest, RestoredBuildingsCountAndALevelWonForgetsThemAll) {
    manager.CountRestoredBuilding(Type::Temple);
    manager.CountRestoredBuilding(Type::Temple);
    manager.CountRestoredBuilding(Type::Farm);  // no tracker: ignored
    // Two Temples count: 75 x 64 = 4800 and 15 x 64 = 960.
    EXPECT_EQ(manager.GetBuildingResourcesCost(Type::Temple), (ResourcesCost{4800, 960}));
    manager.ClearBuildingTracking();
    for (const Type type : manager.AllBuildingsTypes())
        EXPECT_EQ(manager.GetBuildingsAmount(type), 0);
}

TEST_F(BuildingManagerTest, TheTenthArcheryCostsTheLargestWholeNumberOfWood) {
    for (int i = 0; i < 9; ++i)
        manager.CountRestoredBuilding(Type::Archery);
    // Nine standing buildings make the wood price 75 x 8^9 = 10066329600, beyond an int, so it is
    // held at the maximum; 15 x 8^9 still fits.
    EXPECT_EQ(manager.GetBuildingResourcesCost(Type::Archery),
              (ResourcesCost{std::numeric_limits<int>::max(), 2013265920}));
    SetWoodAndStone(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
    // The capped price can still be paid: a wallet filled to the same limit covers it and ends at
    // 0 wood.
    EXPECT_TRUE(manager.BuildABuilding(Type::Archery));
    EXPECT_EQ(Amount(Resource::Wood), 0);
}

}  // namespace
}  // namespace orc::game
