/*
 * Follows a spawner through simulated time to check when units appear, where they gather and what
 * becomes of them after a sale. The fixture builds an Archery on slot 1, and its first 15 s wait
 * runs from there, so the tests move the clock to just before and just after a due time and count
 * units. Frames are 0.05 s long, which is why the checks keep a small margin around each due time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "game/battle/CombatController.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;

class UnitSpawningTest : public ::testing::Test {
protected:
    UnitSpawningTest() {
        // Pays for the building. BuildOn has to succeed here, because its result is used at once
        // to reach the spawner.
        run.SetWoodAndStone(10'000, 10'000);
        archery = run.BuildOn(run.Slot(1), Type::Archery);
        spawner = archery->UnitsBehaviour();
    }
    // Player units in use (a pooled unit waiting for reuse is inactive and not counted).
    int Units() {
        int count = 0;
        // Goes through the fighters in the world and counts those on the player's side, so mobs
        // would not disturb the number.
        for (const CombatController* fighter : run.world.FindAll<CombatController>())
            count += fighter->IsPlayerUnit() ? 1 : 0;
        return count;
    }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    KingdomRun run;
    UpgradeableBuilding* archery = nullptr;
    SpawningNewUnitsBehaviour* spawner = nullptr;
};

TEST_F(UnitSpawningTest, ABuildingTrainsItsFirstUnitAfterItsIntervalAndOneEveryIntervalAfter) {
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->UnitName(), Enums::UnitNames::Archer);
    EXPECT_FLOAT_EQ(spawner->SpawnRadius(), testing::kGatheringRadius);
    run.driver.Seconds(14.9);
    EXPECT_EQ(Units(), 0);
    run.driver.Seconds(0.2);
    ASSERT_EQ(Units(), 1);
    const CombatController* unit = run.world.FindFirst<CombatController>();
    EXPECT_EQ(unit->UnitName(), Enums::UnitNames::Archer);
    EXPECT_TRUE(unit->gameObject().CompareTag("PlayerUnit"));
    // The clock goes from 15.1 s to 29.9 s, just short of the second unit at 30 s.
    run.driver.Seconds(14.8);
    EXPECT_EQ(Units(), 1);
    run.driver.Seconds(0.2);
    EXPECT_EQ(Units(), 2);
}

TEST_F(UnitSpawningTest, ASpawnSpeedLevelBoughtDuringAWaitCountsFromTheNextCycle) {
    run.driver.Seconds(5.0);
    archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
    // One level takes 10 % off 15 s, leaving 13.5 s. RespawnTime changes at once although the
    // running wait does not.
    EXPECT_FLOAT_EQ(spawner->RespawnTime(), 13.5f);
    run.driver.Seconds(9.9);
    EXPECT_EQ(Units(), 0);  // the running wait still lasts 15 s
    run.driver.Seconds(0.2);
    EXPECT_EQ(Units(), 1);
    // The second wait starts at about 15 s and ends near 28.5 s; the clock stands at 28.4 s here
    // and at 28.7 s after the next step.
    run.driver.Seconds(13.3);
    EXPECT_EQ(Units(), 1);
    run.driver.Seconds(0.3);
    EXPECT_EQ(Units(), 2);
}

TEST_F(UnitSpawningTest, SpawnSpeedEndsAtATenthOfTheBaseAndNeverTrainsAUnitEveryFrame) {
    // 10 % a level: level 9 leaves 1.5 s; level 10 would leave nothing and is not reached.
    archery->SetStatLevel(Upgrade::SpawnSpeed, 10);
    EXPECT_EQ(archery->GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 9);
    EXPECT_FLOAT_EQ(spawner->RespawnTime(), 1.5f);
    // The first wait began before the levels were set, so it still takes the full 15 s.
    run.driver.Seconds(15.05);
    const int afterFirstWait = Units();
    // Ten frames are 0.5 s, well inside the 1.5 s wait, so a unit trained every frame would show
    // up here.
    run.driver.Frames(10);
    EXPECT_EQ(Units(), afterFirstWait);
    run.driver.Seconds(1.5);
    EXPECT_EQ(Units(), afterFirstWait + 1);
}

TEST_F(UnitSpawningTest, GatheringPointsAreSpreadOverTheAreaAtTheSpawnPointsHeight) {
    std::set<std::pair<float, float>> distinct;
    for (int i = 0; i < 200; ++i) {
        const Vec3 point = spawner->DrawGatheringPoint();
        EXPECT_FLOAT_EQ(point.y, testing::kGatheringCentre.y);
        const float dx = point.x - testing::kGatheringCentre.x;
        const float dz = point.z - testing::kGatheringCentre.z;
        EXPECT_LE(std::sqrt(dx * dx + dz * dz), testing::kGatheringRadius + 1e-4f);
        distinct.emplace(point.x, point.z);
    }
    // Leaves room for a few coinciding draws among the 200 while still ruling out a fixed point or
    // a short list of points.
    EXPECT_GT(distinct.size(), 190u);
}

TEST_F(UnitSpawningTest, StartingTheLevelAgainRestartsTheWait) {
    run.driver.Seconds(10.0);
    // Ten seconds of the wait are thrown away. Had it carried on, the first unit would have come 5
    // s into the next step.
    spawner->RestartCoroutines();
    run.driver.Seconds(14.9);
    EXPECT_EQ(Units(), 0);
    run.driver.Seconds(0.2);
    EXPECT_EQ(Units(), 1);
}

TEST_F(UnitSpawningTest, UnitsOutliveTheBuildingThatTrainedThem) {
    run.driver.Seconds(15.1);
    ASSERT_EQ(Units(), 1);
    archery->SellBuilding();
    // Two full intervals: the count stays at 1, so the trained unit survives and the sold building
    // trains no more.
    run.driver.Seconds(30.0);
    EXPECT_EQ(Units(), 1);
}

}  // namespace
}  // namespace orc::game
