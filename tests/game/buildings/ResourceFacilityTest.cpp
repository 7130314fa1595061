/*
 * Checks what a tap on the Sawmill or the Quarry pays, first with no unit buildings and then with
 * upgraded ones, by reading the hub's wood and stone afterwards.
 */
#include <gtest/gtest.h>

#include "game/buildings/ResourceFacility.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;
using Resource = Enums::ResourceType;

class ResourceFacilityTest : public ::testing::Test {
protected:
    ResourceFacilityTest() {
        GameObject& level = *run.levelObjects[0];
        sawmill = run.world.CreateObject("Sawmill", &level.transform()).AddComponent<Sawmill>();
        quarry = run.world.CreateObject("Quarry", &level.transform()).AddComponent<Quarry>();
        // Clears any starting stock, so the amounts read later come from the taps alone.
        run.SetWoodAndStone(0, 0);
    }
    void Tap(ResourceFacility& facility) { facility.OnPointerClick(PointerEventData{}); }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    KingdomRun run;
    Sawmill* sawmill = nullptr;
    Quarry* quarry = nullptr;
};

TEST_F(ResourceFacilityTest, WithoutUnitBuildingsATapYieldsTheBaseAmount) {
    Tap(*sawmill);
    Tap(*sawmill);
    Tap(*quarry);
    // Two taps at 5 Wood each; the Quarry's single tap gives 1 Stone.
    EXPECT_EQ(run.Amount(Resource::Wood), 10);
    EXPECT_EQ(run.Amount(Resource::Stone), 1);
}

TEST_F(ResourceFacilityTest, EveryUpgradeLevelOfTheUnitBuildingsAddsOneToEachTap) {
    run.SetWoodAndStone(1000, 1000);
    UpgradeableBuilding* archery = run.BuildOn(run.Slot(1), Type::Archery);
    UpgradeableBuilding* barracks = run.BuildOn(run.Slot(2), Type::Barracks);
    ASSERT_TRUE(archery && barracks);
    archery->SetStatLevel(Upgrade::Strength, 2);
    archery->SetStatLevel(Upgrade::Health, 2);
    barracks->SetStatLevel(Upgrade::SpawnSpeed, 3);
    // Drops what building left over from the 1000 of each.
    run.SetWoodAndStone(0, 0);
    Tap(*sawmill);
    Tap(*quarry);
    // The levels add up to 2 + 2 + 3 = 7 across both buildings, so Wood is 5 + 7 = 12 and Stone 1
    // + 7 = 8.
    EXPECT_EQ(run.Amount(Resource::Wood), 12);
    EXPECT_EQ(run.Amount(Resource::Stone), 8);
}

}  // namespace
}  // namespace orc::game
