/*
 * Follows whole kingdoms through building, selling, saving and loading. Slots take a building when
 * the wallet can pay, the hub counts unit buildings and adds up their levels, and a periodic save
 * writes the slots as JSON under a key for the level. A new run reads that key and rebuilds the
 * slots. Where a save holds something the level cannot use, its text must be copied to a second
 * key with a warning before the next save replaces it.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/base/Log.h"
#include "game/buildings/BuildingSaveData.h"
#include "game/buildings/NewBuildingSlot.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/persistence/SaveKey.h"
#include "tests/game/buildings/KingdomTestSupport.h"

namespace orc::game {
namespace {

using testing::KingdomRun;
using testing::ScopedCatalogue;
using Type = Enums::BuildingType;
using Upgrade = Enums::BuildingUpgradeType;
using Resource = Enums::ResourceType;

// No run is made here, because many tests must fill the preferences before the kingdom loads, or
// make two runs one after the other. The preferences outlive a run and so carry the save from one
// to the next.
class KingdomTest : public ::testing::Test {
protected:
    ScopedPreferenceStore prefs;
    ScopedCatalogue catalogue;
    ScopedLogCapture log;
};

TEST_F(KingdomTest, AnEmptyKingdomOffersEverySlotForBuilding) {
    KingdomRun run;
    for (int id = 1; id <= 3; ++id) {
        EXPECT_EQ(run.Slot(id).GetBuilding(), nullptr);
        EXPECT_NE(run.Slot(id).GetEmptyBuildingTutorialArrow(), nullptr);
    }
    EXPECT_EQ(run.hub->GetBuildingsCount(), 0);
    EXPECT_EQ(run.hub->GetBuildingsUpgradesLevelsSum(), 0);
    EXPECT_EQ(run.hub->AllSlots().size(), 3u);
}

// The price is taken and the building is placed and counted at once; the slot itself is asked only
// after a frame, when the object of the empty slot has gone.
TEST_F(KingdomTest, BuildingOnAnEmptySlotPaysCountsAndPlacesTheBuilding) {
    KingdomRun run;
    run.SetWoodAndStone(1000, 1000);
    UpgradeableBuilding* archery = run.BuildOn(run.Slot(2), Type::Archery);
    ASSERT_NE(archery, nullptr);
    EXPECT_EQ(run.Amount(Resource::Wood), 925);
    EXPECT_EQ(run.Amount(Resource::Stone), 985);
    EXPECT_EQ(archery->GetBuildingSlot(), &run.Slot(2));
    EXPECT_EQ(archery->transform().Parent(), &run.Slot(2).transform());
    EXPECT_EQ(archery->transform().Position(), run.Slot(2).transform().Position());
    EXPECT_EQ(run.hub->GetBuildingsCount(), 1);
    run.driver.Frames(1);
    EXPECT_EQ(run.Slot(2).GetBuilding(), archery);
    EXPECT_EQ(run.Slot(2).GetEmptyBuildingTutorialArrow(), nullptr);
    EXPECT_EQ(run.Slot(2).transform().ChildCount(), 1);  // the empty-slot object is gone

    // A second Archery costs eight times the first, 600 wood instead of 75. The price follows the
    // number of buildings of the same type, so the Barracks still costs 75 and 15.
    ASSERT_NE(run.BuildOn(run.Slot(1), Type::Archery), nullptr);
    EXPECT_EQ(run.Amount(Resource::Wood), 925 - 600);
    EXPECT_EQ(run.Manager().GetBuildingResourcesCost(Type::Barracks), (ResourcesCost{75, 15}));
}

// One wood short of the 75 needed, with stone to spare. The refusal has to leave the wallet, the
// count and the slot as they were.
TEST_F(KingdomTest, AKingdomThatCannotPayBuildsNothing) {
    KingdomRun run;
    run.SetWoodAndStone(74, 100);
    EXPECT_EQ(run.BuildOn(run.Slot(1), Type::Archery), nullptr);
    run.driver.Frames(1);
    EXPECT_EQ(run.Slot(1).GetBuilding(), nullptr);
    EXPECT_NE(run.Slot(1).GetEmptyBuildingTutorialArrow(), nullptr);
    EXPECT_EQ(run.Amount(Resource::Wood), 74);
    EXPECT_EQ(run.hub->GetBuildingsCount(), 0);
}

TEST_F(KingdomTest, SellingRefundsHalfTheLastPriceAndOffersTheSlotAgain) {
    KingdomRun run;
    // Just enough for the building, so what the wallet holds after the sale is the refund alone.
    run.SetWoodAndStone(75, 15);
    UpgradeableBuilding* archery = run.BuildOn(run.Slot(1), Type::Archery);
    ASSERT_NE(archery, nullptr);
    run.driver.Frames(1);
    archery->SellBuilding();
    // Half of 75 and 15 is 37.5 and 7.5, and the fractions are dropped.
    EXPECT_EQ(run.Amount(Resource::Wood), 37);
    EXPECT_EQ(run.Amount(Resource::Stone), 7);
    EXPECT_EQ(run.hub->GetBuildingsCount(), 0);
    // The sale lowers the count at once, so the next Archery is back at the first price.
    EXPECT_EQ(run.Manager().GetBuildingResourcesCost(Type::Archery), (ResourcesCost{75, 15}));
    archery->SellBuilding();  // a second tap in the same frame refunds nothing more
    EXPECT_EQ(run.Amount(Resource::Wood), 37);
    run.driver.Frames(1);
    EXPECT_EQ(run.Slot(1).GetBuilding(), nullptr);
    EXPECT_NE(run.Slot(1).GetEmptyBuildingTutorialArrow(), nullptr);
}

// The sum is 3 + 1 from the Archery and 3 from the Temple, 7 in all; the farm's 5 levels would
// make it 12.
TEST_F(KingdomTest, CountsAndUpgradeSumsCoverUnitBuildingsOnly) {
    KingdomRun run;
    run.SetWoodAndStone(100'000, 100'000);
    UpgradeableBuilding* archery = run.BuildOn(run.Slot(1), Type::Archery);
    UpgradeableBuilding* temple = run.BuildOn(run.Slot(2), Type::Temple);
    ASSERT_TRUE(archery && temple);
    archery->SetStatLevel(Upgrade::Strength, 3);
    archery->SetStatLevel(Upgrade::SpawnSpeed, 1);
    temple->SetStatLevel(Upgrade::Health, 3);
    // A farm restored on the third slot stands there but is no unit building.
    BuildingSaveData farm;
    farm.buildingSlotType = Enums::BuildingSlotType::Units;
    farm.buildingType = Type::Farm;
    farm.buildingUpgrades = {{Upgrade::GoldPerTick, 5}};
    run.driver.Frames(1);
    run.world.Destroy(run.Slot(3).transform().GetChild(0)->gameObject());
    run.Slot(3).RestoreFrom(farm);
    EXPECT_NE(run.Slot(3).GetBuilding(), nullptr);
    EXPECT_EQ(run.hub->GetBuildingsCount(), 2);
    EXPECT_EQ(run.hub->GetBuildingsUpgradesLevelsSum(), 7);
    // The farm has no sell price, so selling it does nothing.
    const int wood = run.Amount(Resource::Wood);
    // The frame that follows gives a wrongly sold farm time to disappear before the slot is asked
    // again.
    run.Slot(3).GetBuilding()->SellBuilding();
    run.driver.Frames(1);
    EXPECT_NE(run.Slot(3).GetBuilding(), nullptr);
    EXPECT_EQ(run.Amount(Resource::Wood), wood);
}

// The records come in the order of the slots, with one for each slot, built on or not. An empty
// slot is also marked under a key of its own, and a slot with a building must not have that key.
TEST_F(KingdomTest, TheSaveWritesEverySlotAndMarksTheEmptyOnes) {
    KingdomRun run;
    run.SetWoodAndStone(1000, 1000);
    UpgradeableBuilding* archery = run.BuildOn(run.Slot(2), Type::Archery);
    ASSERT_NE(archery, nullptr);
    archery->SetStatLevel(Upgrade::Strength, 3);
    archery->SetStatLevel(Upgrade::Health, 1);
    // Long enough for one periodic save; a shorter time could leave the key unwritten.
    run.driver.Seconds(3.1);  // the periodic save
    EXPECT_EQ(
        prefs->GetString(SaveKey::BUILDING_DATA_LEVEL(0)),
        R"({"buildingSaveDatas":[)"
        R"({"buildingSlotType":0,"buildingType":0,"buildingUpgrades":{},"slotId":1},)"
        R"({"buildingSlotType":2,"buildingType":0,"buildingUpgrades":{"Strength":3,"Health":1,"SpawnSpeed":0},"slotId":2},)"
        R"({"buildingSlotType":0,"buildingType":0,"buildingUpgrades":{},"slotId":3}]})");
    EXPECT_EQ(prefs->GetString(SaveKey::SLOT_TYPE(1)), "EmptySlot");
    EXPECT_EQ(prefs->GetString(SaveKey::SLOT_TYPE(3)), "EmptySlot");
    EXPECT_FALSE(prefs->HasKey(SaveKey::SLOT_TYPE(2)));
}

// The first run is ended before the second is made, so the preferences are all that links them.
// Pointers into the first run, such as archery, are dead after the reset, which is why the
// building is fetched again from its slot.
TEST_F(KingdomTest, ARestartRebuildsTheKingdomWithItsLevelsAndIntervals) {
    auto run = std::make_unique<KingdomRun>();
    run->SetWoodAndStone(10'000, 10'000);
    UpgradeableBuilding* archery = run->BuildOn(run->Slot(1), Type::Archery);
    ASSERT_NE(run->BuildOn(run->Slot(3), Type::Archery), nullptr);
    ASSERT_NE(archery, nullptr);
    archery->UpgradeBuildingStat(Upgrade::Strength);
    archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
    archery->UpgradeBuildingStat(Upgrade::SpawnSpeed);
    run->driver.Seconds(3.1);
    run.reset();

    run = std::make_unique<KingdomRun>();
    UpgradeableBuilding* restored = run->Slot(1).GetBuilding();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->BuildingType(), Type::Archery);
    EXPECT_EQ(restored->GetBuildingUpgradeLevel(Upgrade::Strength), 1);
    EXPECT_EQ(restored->GetBuildingUpgradeLevel(Upgrade::Health), 0);
    EXPECT_EQ(restored->GetBuildingUpgradeLevel(Upgrade::SpawnSpeed), 2);
    // 15 s x (1 - 10 % x 2); the other Archery announced its level 0: the formula's 15 s.
    EXPECT_FLOAT_EQ(restored->UnitsBehaviour()->RespawnTime(), 12.0f);
    EXPECT_FLOAT_EQ(run->Slot(3).GetBuilding()->UnitsBehaviour()->RespawnTime(), 15.0f);
    EXPECT_EQ(run->Slot(2).GetBuilding(), nullptr);
    EXPECT_EQ(run->hub->GetBuildingsCount(), 2);
    // One level of Strength and two of SpawnSpeed; the Archery on slot 3 adds nothing.
    EXPECT_EQ(run->hub->GetBuildingsUpgradesLevelsSum(), 3);
    // Both restored Archeries count toward the price of a third.
    EXPECT_EQ(run->Manager().GetBuildingResourcesCost(Type::Archery), (ResourcesCost{4800, 960}));
}

// The save is stored for level 1 only. The first run plays level 0 and must not pick it up; the
// second starts on level 1 and must, while its level 0 stays empty.
TEST_F(KingdomTest, EachLevelKeepsItsOwnKingdom) {
    prefs->SetString(
        SaveKey::BUILDING_DATA_LEVEL(1),
        R"({"buildingSaveDatas":[{"buildingSlotType":2,"buildingType":7,"buildingUpgrades":{},"slotId":2}]})");
    {
        KingdomRun run(3, 2);
        EXPECT_EQ(run.Slot(2).GetBuilding(), nullptr);
    }
    // Set before the run is made, since the kingdom loads for the level that is current at that
    // time.
    prefs->SetInt(SaveKey::CURRENT_LEVEL, 1);
    KingdomRun run(3, 2);
    ASSERT_NE(run.Slot(2, 1).GetBuilding(), nullptr);
    EXPECT_EQ(run.Slot(2, 1).GetBuilding()->BuildingType(), Type::Temple);
    EXPECT_EQ(run.Slot(2, 0).GetBuilding(), nullptr);
}

// Of the three records, type 99 is unknown and is dropped, the Barracks on slot 2 is restored with
// its Health level, and type 8 stands for the empty slot and must not count as a building.
TEST_F(KingdomTest, ADamagedKingdomIsKeptAsideAndItsGoodRecordsRestored) {
    const std::string damaged =
        R"({"buildingSaveDatas":[{"buildingSlotType":2,"buildingType":99,"slotId":1},)"
        R"({"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{"Health":2},"slotId":2},)"
        R"({"buildingSlotType":2,"buildingType":8,"slotId":3}]})";
    prefs->SetString(SaveKey::BUILDING_DATA_LEVEL(0), damaged);
    {
        KingdomRun run;
        EXPECT_EQ(run.Slot(1).GetBuilding(), nullptr);
        ASSERT_NE(run.Slot(2).GetBuilding(), nullptr);
        EXPECT_EQ(run.Slot(2).GetBuilding()->GetBuildingUpgradeLevel(Upgrade::Health), 2);
        // The empty-slot object saved as a building leaves an empty slot behind.
        run.driver.Frames(1);
        EXPECT_EQ(run.Slot(3).GetBuilding(), nullptr);
        EXPECT_NE(run.Slot(3).GetEmptyBuildingTutorialArrow(), nullptr);
        // The copy has to match the saved text letter for letter, including the record that could
        // not be read.
        EXPECT_EQ(prefs->GetString("BuildingDataLevel0.unreadable"), damaged);
        EXPECT_GE(log->Count(LogLevel::Warning, "BuildingDataLevel0"), 1);
    }

    // Text that is no JSON at all must still let the game start, with a kingdom that has no
    // buildings.
    prefs->SetString(SaveKey::BUILDING_DATA_LEVEL(0), "{not json");
    KingdomRun again;
    EXPECT_EQ(again.hub->GetBuildingsCount(), 0);
}

// Each save here loads in part or in full, yet the next periodic save would lose something from
// it. The first two cases are well formed and fail only against the level and the building: slot 9
// does not exist, and a Barracks has no GoldPerTick. The last two are already reported when the
// JSON is read.
TEST_F(KingdomTest, RecordsTheLevelCannotUseAreKeptAsideWithAWarningBeforeTheSaveDropsThem) {
    struct Case {
        const char* name;
        const char* records;
        const char* warned;
    };
    for (
        const Case& c : {
            Case{"a slot the level lacks",
                 R"({"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{},"slotId":9})",
                 "records for slot(s) 9, which the level does not have"},
            Case{
                "an upgrade the building cannot have",
                R"({"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{"GoldPerTick":3,"Health":1},"slotId":1})",
                "slot 1 (Barracks) was saved with upgrade(s) it cannot have: GoldPerTick"},
            Case{"a misspelt member",
                 R"({"buildingSlotTypo":2,"buildingType":1,"buildingUpgrades":{},"slotId":1})",
                 "unknown member \"buildingSlotTypo\""},
            Case{"a second record for a slot",
                 R"({"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{},"slotId":2},)"
                 R"({"buildingSlotType":2,"buildingType":7,"buildingUpgrades":{},"slotId":2})",
                 "a second record for slot 2"},
        }) {
        SCOPED_TRACE(c.name);
        // Warnings and copies from an earlier case are cleared, otherwise they could satisfy the
        // checks of this one.
        log->Clear();
        for (const char* key : {"BuildingDataLevel0.unreadable", "BuildingDataLevel0.unreadable.2"})
            prefs->DeleteKey(key);
        const std::string saved = std::string(R"({"buildingSaveDatas":[)") + c.records + "]}";
        prefs->SetString(SaveKey::BUILDING_DATA_LEVEL(0), saved);
        KingdomRun run;
        run.driver.Seconds(3.1);  // the periodic save writes the kingdom as it now stands
        // By now the main key has been written again, so this copy is the one place where the
        // complete original text is left.
        EXPECT_EQ(prefs->GetString("BuildingDataLevel0.unreadable"), saved);
        // Exactly one, so the warning is not given again when the kingdom is saved.
        EXPECT_EQ(log->Count(LogLevel::Warning, c.warned), 1);
        EXPECT_GE(log->Count(LogLevel::Warning, "\"BuildingDataLevel0\""), 1) << "the warning names the key";
    }
}

// A record with slot type 1 must load the farm just as one with slot type 2 does. The next save
// writes it with 2, so the older form goes away by itself.
TEST_F(KingdomTest, TheFarmIsSavedAsAUnitsSlotAndAGoldSlotRecordStillLoadsIt) {
    // Taken from the enumeration, so the text below follows if the farm's number changes.
    const std::string farm = std::to_string(static_cast<int>(Type::Farm));
    prefs->SetString(SaveKey::BUILDING_DATA_LEVEL(0),
                     R"({"buildingSaveDatas":[{"buildingSlotType":1,"buildingType":)" + farm +
                         R"(,"buildingUpgrades":{"GoldPerTick":1},"slotId":1}]})");
    KingdomRun run;
    ASSERT_NE(run.Slot(1).GetBuilding(), nullptr);
    EXPECT_EQ(run.Slot(1).GetBuilding()->BuildingType(), Type::Farm);
    EXPECT_EQ(run.Slot(1).GetBuilding()->GetBuildingUpgradeLevel(Upgrade::GoldPerTick), 1);
    run.driver.Seconds(3.1);
    const std::string saved = prefs->GetString(SaveKey::BUILDING_DATA_LEVEL(0));
    // The search includes the comma after the number, so a longer number that starts with the same
    // digits does not match.
    EXPECT_NE(saved.find(R"({"buildingSlotType":2,"buildingType":)" + farm + ","), std::string::npos)
        << saved;
    // The other slot type is an accepted form, not damage, so loading it must stay silent.
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

}  // namespace
}  // namespace orc::game
