/*
 * Plays the kingdom twice on one preference store to show that unit experience outlives a run,
 * then checks the thresholds the hub reports once buildings stand. Experience enters through the
 * hub's UnitXPManager, the periodic save writes it to the store, and a second KingdomRun reads it
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "game/persistence/SaveKey.h"
#include "game/progression/UnitXPManager.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Unit = Enums::UnitNames;
using Stat = Enums::UnitStatTypes;

class UnitExperienceSaveTest : public ::testing::Test {
protected:
    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
};

TEST_F(UnitExperienceSaveTest, TheGameRemembersTheExperienceOfEveryUnitType) {
    auto run = std::make_unique<KingdomRun>();
    UnitXPManager& experience = *run->hub->GetUnitXPManager();
    experience.AddXp(Unit::Knight, 40);
    experience.SpendPoint(Unit::Knight, Stat::Strength);
    experience.AddXp(Unit::Swordsman);
    run->driver.Seconds(3.1);  // the periodic save
    EXPECT_TRUE(prefs->HasKey(SaveKey::XP_TRACKER_DATA));
    run.reset();

    // The first run is already gone here; assigning without the reset would build the second while
    // the first still lived.
    run = std::make_unique<KingdomRun>();
    const UnitXPManager& restored = *run->hub->GetUnitXPManager();
    // 40 passes the first threshold of 25 and leaves 15 at level 2; one of the 3 points earned was
    // spent.
    EXPECT_EQ(restored.GetCurrentLevel(Unit::Knight), 2);
    EXPECT_EQ(restored.GetCurrentXP(Unit::Knight), 15);
    EXPECT_EQ(restored.GetPointsToSpend(Unit::Knight), 2);
    EXPECT_EQ(restored.GetBonuses(Unit::Knight, Stat::Strength), 5);
    EXPECT_EQ(restored.GetCurrentXP(Unit::Swordsman), 3);
    EXPECT_EQ(restored.GetCurrentLevel(Unit::Mage), 1);
}

TEST_F(UnitExperienceSaveTest, TheHubReportsThresholdsOfTheUnitTypesItsBuildingsTrain) {
    KingdomRun run;
    EXPECT_TRUE(run.hub->GetUnitsXP().empty());
    run.SetWoodAndStone(10'000, 10'000);
    ASSERT_NE(run.BuildOn(run.Slot(1), Enums::BuildingType::MageTower), nullptr);
    ASSERT_NE(run.BuildOn(run.Slot(2), Enums::BuildingType::Stables), nullptr);
    run.hub->GetUnitXPManager()->AddXp(Unit::Mage, 25);
    // The Stables bring in the Knight, still at level 1; 25 experience put the Mage on level 2,
    // where the threshold is 2 * 25.
    const std::map<Unit, int> expected{{Unit::Knight, 25}, {Unit::Mage, 50}};
    EXPECT_EQ(run.hub->GetUnitsXP(), expected);
    EXPECT_FALSE(run.hub->HasUnitReachedMaxLevel(Unit::Mage));
}

}  // namespace
}  // namespace orc::game
