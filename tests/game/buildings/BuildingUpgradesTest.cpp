/*
 * Checks how upgrade levels are bought, limited, restored and turned into statistics. The first
 * tests build an Archery in a running kingdom and follow a level from the wallet, through the
 * announcement, to the next unit's strength, health and spawn interval. The farm tests make the
 * upgrade objects directly from a base value and a catalogue percentage. Growing statistics have
 * no last level; shortening ones stop while at least a tenth of the base time is left.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/buildings/FarmUpgrades.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/buildings/UnitBuildingUpgrades.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;
using Resource = Enums::ResourceType;

// The preferences and the catalogue are declared before the run, so they are in place when the
// kingdom is made and go away after it.
class BuildingUpgradesTest : public ::testing::Test {
protected:
    BuildingUpgradesTest() {
        // Exactly the price of a first Archery, so the wallet is empty when a test begins and each
        // test sets the amounts it needs.
        run.SetWoodAndStone(75, 15);
        archery = run.BuildOn(run.Slot(1), Type::Archery);
        run.driver.Frames(1);
    }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    KingdomRun run;
    UpgradeableBuilding* archery = nullptr;
};

TEST_F(BuildingUpgradesTest, AUnitBuildingStartsWithThreeUpgradesAtLevelZero) {
    ASSERT_NE(archery, nullptr);
    EXPECT_EQ(archery->BuildingUpgradeTypes(),
              (std::vector<Upgrade>{Upgrade::Strength, Upgrade::Health, Upgrade::SpawnSpeed}));
    for (const Upgrade type : archery->BuildingUpgradeTypes()) {
        EXPECT_EQ(archery->GetBuildingUpgradeLevel(type), 0);
        EXPECT_EQ(archery->GetUpgrade(type)->upgradeMultiplier, testing::kUpgradePercent);
        EXPECT_EQ(archery->GetUpgrade(type)->GetUpgradeCost(), (ResourcesCost{50, 10}));
    }
    // The argument asks for the price at another level while the building stays at level 0. Prices
    // grow at their own rate: from 50 wood, Strength goes up by a fifth to 60 and SpawnSpeed by
    // three tenths to 65.
    EXPECT_EQ(archery->GetUpgrade(Upgrade::Strength)->GetUpgradeCost(1), (ResourcesCost{60, 12}));
    EXPECT_EQ(archery->GetUpgrade(Upgrade::SpawnSpeed)->GetUpgradeCost(1), (ResourcesCost{65, 13}));
}

TEST_F(BuildingUpgradesTest, BuyingALevelPaysForItAndAnnouncesIt) {
    // The listener writes to this vector by reference, so it is declared before the connection and
    // outlives it.
    std::vector<Upgrade> announced;
    ScopedConnection listening =
        archery->OnBuildingUpgraded().Connect([&](Upgrade type) { announced.push_back(type); });
    // Each resource falls short by one in turn, 49 of 50 wood and then 9 of 10 stone. The
    // untouched 1000 wood shows that a purchase takes both resources or neither.
    run.SetWoodAndStone(49, 1000);
    archery->UpgradeBuildingStat(Upgrade::Strength);
    run.SetWoodAndStone(1000, 9);
    archery->UpgradeBuildingStat(Upgrade::Strength);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Strength), 0);
    EXPECT_EQ(run.Amount(Resource::Wood), 1000);

    run.SetWoodAndStone(1000, 1000);
    archery->UpgradeBuildingStat(Upgrade::Strength);
    archery->UpgradeBuildingStat(Upgrade::Strength);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Strength), 2);
    EXPECT_EQ(run.Amount(Resource::Wood), 1000 - 50 - 60);
    EXPECT_EQ(run.Amount(Resource::Stone), 1000 - 10 - 12);

    // The advertisement path raises the level and announces it like a purchase but leaves the
    // wallet alone.
    archery->UpgradeBuildingStatForAd(Upgrade::Health);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Health), 1);
    EXPECT_EQ(run.Amount(Resource::Wood), 1000 - 50 - 60);
    EXPECT_EQ(announced, (std::vector<Upgrade>{Upgrade::Strength, Upgrade::Strength, Upgrade::Health}));
    EXPECT_EQ(archery->GetUpgradesLevelSum(), 3);
}

// The factor of a missing upgrade is 0, not 1, so a caller that multiplies by it without checking
// would wipe out the statistic. The full wallet below rules out lack of resources as the reason
// why nothing happens.
TEST_F(BuildingUpgradesTest, AnUpgradeTheBuildingLacksGivesNeutralValuesAndIsIgnored) {
    int announcements = 0;
    ScopedConnection listening = archery->OnBuildingUpgraded().Connect([&](Upgrade) { ++announcements; });
    EXPECT_EQ(archery->GetUpgrade(Upgrade::GoldPerTick), nullptr);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::GoldPerTick), 0);
    EXPECT_EQ(archery->GetUpgradeMod(Upgrade::GoldPerTick), 0.0f);
    EXPECT_EQ(archery->GetStatValue(Upgrade::GoldPerTick), 0.0f);
    run.SetWoodAndStone(1000, 1000);
    archery->SetStatLevel(Upgrade::GoldPerTick, 4);
    archery->UpgradeBuildingStat(Upgrade::GenerateTime);
    archery->UpgradeBuildingStatForAd(Upgrade::GenerateTime);
    EXPECT_EQ(announcements, 0);
    EXPECT_EQ(run.Amount(Resource::Wood), 1000);
}

TEST_F(BuildingUpgradesTest, LevelsRaiseTheStatisticsOfTheNextUnit) {
    // The Archer's base Strength is 10 and Health 100; every level adds 10 %.
    EXPECT_FLOAT_EQ(archery->GetStatValue(Upgrade::Strength), 10.0f);
    archery->SetStatLevel(Upgrade::Strength, 3);
    archery->SetStatLevel(Upgrade::Health, 1);
    EXPECT_FLOAT_EQ(archery->GetUpgradeMod(Upgrade::Strength), 1.3f);
    EXPECT_FLOAT_EQ(archery->GetStatValue(Upgrade::Strength), 13.0f);
    EXPECT_FLOAT_EQ(archery->GetStatValue(Upgrade::Health), 110.0f);
    EXPECT_EQ(archery->GetUpgrade(Upgrade::Health)->GetStatValueDesc(), "110");
    // Spent stat points come before the building's factor: (10 + 5) x 1.3.
    UnitXPManager& experience = *run.hub->GetUnitXPManager();
    // The experience has to come first, as it earns the point spent on the next line. That point
    // adds 5 to the base of 10; were it added after the factor, the result would be 10 x 1.3 + 5 =
    // 18 instead of 19.5.
    experience.AddXp(Enums::UnitNames::Archer, 25);
    experience.SpendPoint(Enums::UnitNames::Archer, Enums::UnitStatTypes::Strength);
    EXPECT_FLOAT_EQ(archery->GetStatValue(Upgrade::Strength), 19.5f);
}

// The interval is 15 s x (1 - 10 % x level), so level 3 gives 15 x 0.7 = 10.5 s. Without the
// limit, level 10 would give 0 s and level 34 a negative time. The upgrade, its text and the
// spawning behaviour must agree as soon as the level is set.
TEST_F(BuildingUpgradesTest, SpawnSpeedShortensTheIntervalFromTheBaseTime) {
    struct Case {
        int level;
        float seconds;
        const char* shown;
    };
    const Case cases[] = {{0, 15.0f, "15.00s"},
                          {1, 13.5f, "13.50s"},
                          {3, 10.5f, "10.50s"},
                          {9, 1.5f, "1.50s"},
                          // Past the last level the interval stays a tenth of the base.
                          {10, 1.5f, "1.50s"},
                          {34, 1.5f, "1.50s"}};
    for (const auto& c : cases) {
        archery->SetStatLevel(Upgrade::SpawnSpeed, c.level);
        EXPECT_NEAR(archery->GetStatValue(Upgrade::SpawnSpeed), c.seconds, 1e-5f) << c.level;
        EXPECT_EQ(archery->GetUpgrade(Upgrade::SpawnSpeed)->GetStatValueDesc(), c.shown) << c.level;
        EXPECT_NEAR(archery->UnitsBehaviour()->RespawnTime(), c.seconds, 1e-5f) << c.level;
    }
}

TEST_F(BuildingUpgradesTest, AShorteningUpgradeIsCompleteAtItsLastLevelAndSellsNoMore) {
    run.SetWoodAndStone(100'000, 100'000);
    BuildingUpgrade& speed = *archery->GetUpgrade(Upgrade::SpawnSpeed);
    EXPECT_EQ(speed.MaxLevel(), 9);
    EXPECT_EQ(archery->GetUpgrade(Upgrade::Strength)->MaxLevel(), std::nullopt);
    // One below the last level, so that the next purchase is the one that completes the upgrade.
    archery->SetStatLevel(Upgrade::SpawnSpeed, 8);
    EXPECT_FALSE(speed.IsComplete());
    archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
    EXPECT_TRUE(speed.IsComplete());
    // Read after the completing purchase, so any later change means that a finished upgrade was
    // sold. The paid, the advertisement and the direct way to raise the level are each tried.
    const int wood = run.Amount(Resource::Wood);
    int announcements = 0;
    ScopedConnection listening = archery->OnBuildingUpgraded().Connect([&](Upgrade) { ++announcements; });
    archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
    archery->UpgradeBuildingStatForAd(Upgrade::SpawnSpeed);
    speed.Upgrade();
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 9);
    EXPECT_EQ(run.Amount(Resource::Wood), wood);
    EXPECT_EQ(announcements, 0);
}

// Strength has no last level, so 40 is kept as saved and gives no warning; the single warning
// belongs to SpawnSpeed.
TEST_F(BuildingUpgradesTest, ASavedLevelBeyondTheLastLoadsAsTheLastWithAWarning) {
    ScopedLogCapture log;
    BuildingSaveData record;
    record.buildingUpgrades = {{Upgrade::Strength, 40}, {Upgrade::SpawnSpeed, 34}};
    archery->RestoreUpgradesData(record);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::Strength), 40);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 9);
    EXPECT_FLOAT_EQ(archery->UnitsBehaviour()->RespawnTime(), 1.5f);
    EXPECT_EQ(log->Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log->Contains("SpawnSpeed level 34 of the Archery is beyond its last level 9; loaded as 9"));
}

// The last level is the highest one that leaves at least a tenth of the base: 7 % allows 12, which
// leaves 16 %, while 13 would leave 9 %. A percentage of zero or less does not shorten the time,
// so there is no last level.
TEST(FarmUpgradesTest, TheLastLevelKeepsATenthOfTheBaseForEveryPercentage) {
    struct Case {
        float percent;
        std::optional<int> last;
    };
    // 3 % is the authored figure: level 30 leaves exactly a tenth, level 34 would be negative.
    const Case cases[] = {{3.0f, 30}, {10.0f, 9},           {7.0f, 12},
                          {90.0f, 1}, {0.0f, std::nullopt}, {-5.0f, std::nullopt}};
    for (const auto& c : cases) {
        auto catalogue = std::make_unique<GameCatalogue>();
        catalogue->buildingUpgradesMultipliers[Type::Farm] = {{Upgrade::GenerateTime, c.percent}};
        ScopedCatalogue scope(std::move(catalogue));
        GenerateTimeUpgrade time(Type::Farm, 10.0f);
        EXPECT_EQ(time.MaxLevel(), c.last) << c.percent;
        if (c.last) {
            time.upgradeLevel = *c.last;
            // A tenth of the base 10 is 1. The small allowance is for float rounding at levels
            // that land on the limit, such as 30 x 3 %.
            EXPECT_GE(time.GetStatValue(), 1.0f - 1e-5f) << c.percent;
            EXPECT_TRUE(time.IsComplete()) << c.percent;
        }
    }
}

// Gold adds the level to the base and then applies the percentage: (10 + 2) x 1.2 = 14.4. Time
// only loses its percentage: 10 x (1 - 0.2) = 8. GetUpgradeFactor is 1.2 for both, so it is not
// the number the time is multiplied by.
TEST(FarmUpgradesTest, GoldPerTickGrowsWithTheLevelTwiceAndGenerateTimeShrinks) {
    ScopedCatalogue catalogue;
    GoldPerTickUpgrade gold(Type::Farm, 10.0f);
    GenerateTimeUpgrade time(Type::Farm, 10.0f);
    gold.upgradeLevel = 2;
    time.upgradeLevel = 2;
    EXPECT_FLOAT_EQ(gold.GetStatValue(), 14.4f);
    EXPECT_EQ(gold.GetStatValueDesc(), "14");
    EXPECT_FLOAT_EQ(time.GetStatValue(), 8.0f);
    EXPECT_EQ(time.GetStatValueDesc(), "8.00s");
    EXPECT_FLOAT_EQ(gold.GetUpgradeFactor(), 1.2f);
    EXPECT_FLOAT_EQ(time.GetUpgradeFactor(), 1.2f);
}

// With an empty catalogue the percentage is 0 and the factor stays 1. Gold still gains one per
// level, so level 7 gives 5 + 7 = 12, while the time stays at its base.
TEST(FarmUpgradesTest, WithoutAnAuthoredPercentageOnlyTheBaseTermGrows) {
    ScopedCatalogue catalogue(std::make_unique<GameCatalogue>());
    GoldPerTickUpgrade gold(Type::Farm, 5.0f);
    GenerateTimeUpgrade time(Type::Farm, 10.0f);
    EXPECT_EQ(gold.upgradeMultiplier, 0.0f);
    for (const int level : {0, 1, 7}) {
        gold.upgradeLevel = level;
        time.upgradeLevel = level;
        EXPECT_FLOAT_EQ(gold.GetStatValue(), 5.0f + static_cast<float>(level));
        EXPECT_FLOAT_EQ(gold.GetUpgradeMod(), 1.0f);
        EXPECT_FLOAT_EQ(time.GetStatValue(), 10.0f);
    }
}

}  // namespace
}  // namespace orc::game
