/*
 * Runs farms against simulated time and checks when they pay, how much, and what their label
 * shows. A farm repeats one cycle: it waits, works out its gold, adds the whole part to the wallet
 * and shows the amount for a moment. The tests change levels in the middle of a wait to show which
 * values are read at its start and which at its end. Times stop just before and just after a
 * payment is due.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/buildings/FarmUpgradeableBuilding.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Upgrade = Enums::BuildingUpgradeType;
using Resource = Enums::ResourceType;

class FarmTest : public ::testing::Test {
protected:
    // A farm authored into the active level, with its gold label.
    FarmUpgradeableBuilding& PlaceFarm(float seconds = testing::kFarmSeconds,
                                       float gold = testing::kFarmGold) {
        // Made whole as a root before it wakes, then placed in the level, as templates are.
        GameObject* made = nullptr;
        // The farm gets its type, base values and label inside this call, so none of them is
        // missing when it wakes.
        run.world.Build([&] {
            GameObject& object = run.world.CreateObject("Farm");
            made = &object;
            GameObject& canvas = CreateWorldCanvas(run.world, "GoldLabel", {200, 80}, 0.01f, &object);
            label = &CreateText(canvas, "Amount");
            farm = object.AddComponent<FarmUpgradeableBuilding>();
            farm->SetBuildingType(Enums::BuildingType::Farm);
            farm->SetBaseGenerationTime(seconds);
            farm->SetBaseGenerationAmount(gold);
            farm->SetGeneratedGoldAmountText(label);
        });
        made->transform().SetParent(&run.levelObjects[0]->transform());
        run.driver.Frames(1);  // the farm starts; the first wait runs from here
        // Taken anew for each farm, so that a test placing several in turn counts only what the
        // current one earns.
        gold0 = run.Amount(Resource::Gold);
        return *farm;
    }
    int GoldEarned() { return run.Amount(Resource::Gold) - gold0; }
    bool LabelShown() const { return label->gameObject().ActiveInHierarchy(); }

    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    KingdomRun run;
    FarmUpgradeableBuilding* farm = nullptr;
    Text* label = nullptr;
    int gold0 = 0;
};

// The checks fall at 9.9, 10.05, 11.1 and 20.1 s. The label is up just after the first payment and
// gone 1.05 s later, well before the second payment at about 20 s.
TEST_F(FarmTest, PaysItsBaseAmountEveryBaseInterval) {
    PlaceFarm();
    EXPECT_FALSE(LabelShown());
    run.driver.Seconds(9.9);
    EXPECT_EQ(GoldEarned(), 0);
    run.driver.Seconds(0.15);
    EXPECT_EQ(GoldEarned(), 5);
    EXPECT_TRUE(LabelShown());
    EXPECT_EQ(label->GetText(), "5");
    run.driver.Seconds(1.05);
    EXPECT_FALSE(LabelShown());
    run.driver.Seconds(9.0);
    EXPECT_EQ(GoldEarned(), 10);
}

// The two results part at 14.6: the label rounds to 15, but the wallet gets 14.
TEST_F(FarmTest, TheLabelShowsTheRoundedAmountAndTheWalletGetsTheWholePart) {
    struct Case {
        float baseGold;
        int goldPerTickLevel;
        const char* shown;
        int paid;
    };
    // (5 + 2) x 1.2 = 8.4; 14.6 at level 0; (12 + 1) x 1.1 = 14.3.
    const Case cases[] = {{5.0f, 2, "8", 8}, {14.6f, 0, "15", 14}, {12.0f, 1, "14", 14}};
    for (const auto& c : cases) {
        FarmUpgradeableBuilding& placed = PlaceFarm(10.0f, c.baseGold);
        placed.SetStatLevel(Upgrade::GoldPerTick, c.goldPerTickLevel);
        run.driver.Seconds(10.05);
        EXPECT_EQ(label->GetText(), c.shown) << c.baseGold;
        EXPECT_EQ(GoldEarned(), c.paid) << c.baseGold;
        // Removed before the next case, or this farm would go on paying into the same wallet.
        run.world.Destroy(placed.gameObject());
    }
}

// The amount is worked out when the wait ends, so a level bought halfway through already counts.
// The price is in wood and stone and does not disturb the gold count.
TEST_F(FarmTest, AGoldPerTickLevelRaisesThePaymentAtTheEndOfTheRunningWait) {
    PlaceFarm();
    run.driver.Seconds(5.0);
    run.SetWoodAndStone(1000, 1000);
    farm->UpgradeBuildingStat(Upgrade::GoldPerTick);
    run.driver.Seconds(5.05);
    EXPECT_EQ(GoldEarned(), 6);  // (5 + 1) x 1.1 = 6.6
}

// GetGenerationTime gives the time for the present level, GenerationTime the length of the wait
// now running. They differ from the moment the level is set until the next wait starts. The first
// payment therefore comes at 10 s and the second 9 s later, at about 19 s.
TEST_F(FarmTest, AGenerateTimeLevelShortensOnlyTheWaitsThatFollow) {
    PlaceFarm();
    run.driver.Seconds(5.0);
    farm->SetStatLevel(Upgrade::GenerateTime, 1);
    EXPECT_FLOAT_EQ(farm->GetGenerationTime(), 9.0f);
    EXPECT_FLOAT_EQ(farm->GenerationTime(), 10.0f);
    run.driver.Seconds(4.9);
    EXPECT_EQ(GoldEarned(), 0);
    run.driver.Seconds(0.15);  // the running wait still lasts 10 s
    EXPECT_EQ(GoldEarned(), 5);
    EXPECT_FLOAT_EQ(farm->GenerationTime(), 9.0f);
    run.driver.Seconds(8.9);
    EXPECT_EQ(GoldEarned(), 5);
    run.driver.Seconds(0.15);
    EXPECT_EQ(GoldEarned(), 10);
}

TEST_F(FarmTest, GenerateTimeEndsAtATenthOfTheBaseAndNeverPaysEveryFrame) {
    for (const int level : {10, 13}) {  // 10 s x (1 - 10 % x level) would be 0 s, then -3 s
        FarmUpgradeableBuilding& placed = PlaceFarm();
        placed.SetStatLevel(Upgrade::GenerateTime, level);
        EXPECT_EQ(placed.GetBuildingUpgradeLevel(Upgrade::GenerateTime), 9) << level;
        EXPECT_NEAR(placed.GetGenerationTime(), 1.0f, 1e-5f) << level;
        // That wait began at level 0 and lasts the full 10 s; only the next one takes 1 s. The
        // four frames after it would show a farm that pays each frame, and the further second
        // holds exactly one payment of 5.
        run.driver.Seconds(10.05);  // the wait running since the farm started
        const int afterFirst = GoldEarned();
        run.driver.Frames(4);
        EXPECT_EQ(GoldEarned(), afterFirst) << level;
        run.driver.Seconds(1.0);
        EXPECT_EQ(GoldEarned(), afterFirst + 5) << level;
        run.world.Destroy(placed.gameObject());
    }
}

// Without the restart the farm would pay at 10 s; here 15.9 s have passed in all and nothing has
// been paid.
TEST_F(FarmTest, StartingTheLevelAgainRestartsTheWait) {
    PlaceFarm();
    run.driver.Seconds(6.0);
    farm->RestartCoroutines();
    run.driver.Seconds(9.9);
    EXPECT_EQ(GoldEarned(), 0);
    run.driver.Seconds(0.15);
    EXPECT_EQ(GoldEarned(), 5);
}

TEST_F(FarmTest, AFarmIsRestoredWithItsLevelsAndIsNeverCountedOrSold) {
    BuildingSaveData record;
    record.buildingSlotType = Enums::BuildingSlotType::Units;
    record.buildingType = Enums::BuildingType::Farm;
    record.buildingUpgrades = {{Upgrade::GoldPerTick, 2}, {Upgrade::GenerateTime, 1}};
    // The slot's first child is the object of the empty slot; it makes way for the farm. The
    // record needs no slotId, since the slot to restore is picked here.
    run.world.Destroy(run.Slot(1).transform().GetChild(0)->gameObject());
    run.Slot(1).RestoreFrom(record);
    auto* restored = dynamic_cast<FarmUpgradeableBuilding*>(run.Slot(1).GetBuilding());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->BuildingUpgradeTypes(),
              (std::vector<Upgrade>{Upgrade::GoldPerTick, Upgrade::GenerateTime}));
    // (5 + 2) x 1.2 = 8.4 gold, every 10 x 0.9 = 9 s.
    EXPECT_FLOAT_EQ(restored->GetGeneratedGoldAmount(), 8.4f);
    EXPECT_FLOAT_EQ(restored->GetGenerationTime(), 9.0f);
    EXPECT_EQ(run.hub->GetBuildingsCount(), 0);
    EXPECT_FALSE(restored->GetSellPrice());
}

}  // namespace
}  // namespace orc::game
