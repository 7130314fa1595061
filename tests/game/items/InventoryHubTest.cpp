// The inventory as the hub owns it: read at start, saved with the periodic save, kept across a
// restart, and worn items raising their unit type's statistics.
#include <gtest/gtest.h>

#include "game/battle/UnitStatisticsManager.h"
#include "game/core/GlobalControl.h"
#include "game/items/InventoryJSON.h"
#include "tests/game/battle/BattleTestSupport.h"
#include "tests/game/core/GameSceneTestSupport.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;

// The order of these calls matters: the tests take the cap as GetAllItems()[0] and the bow as
// GetAllItems()[1].
std::unique_ptr<GameCatalogue> CatalogueWithItems() {
    auto catalogue = battle_test::BattleCatalogue();
    AddItem(*catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
    AddItem(*catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
    return catalogue;
}

class InventoryHubTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        // A fixed seed makes the random item identifiers the same on each run. TearDown removes it
        // so that it does not carry over into other tests.
        RandomSource::Global().Seed(3);
        WriteRunKeys();
        store->SetInt("BetaPanelShown", 1);
        store->SetInt("Level1StartupDone", 1);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        RandomSource::Global().Unseed();
    }

    Inventory& Items(GlobalControl& hub) { return *hub.GetInventory(); }

    // Built with the fixture object, before SetUp runs, so the catalogue is in place by the time a
    // test loads the scene.
    battle_test::ScopedCatalogue catalogue{CatalogueWithItems()};
};

TEST_F(InventoryHubTest, ItemsAreSavedEveryThreeSecondsAndAreThereAfterARestart) {
    GlobalControl& hub = LoadGameScene(1);
    driver.Frames(1);
    ASSERT_NE(hub.GetInventory(), nullptr);
    EXPECT_TRUE(Items(hub).Items().empty());
    // AddItem returns a reference to the item the inventory holds. EquipItem needs that one, not
    // the temporary passed in.
    const ItemInstance& cap = Items(hub).AddItem(ItemInstance(GameResourcesDatabase::GetAllItems()[0], 2));
    Items(hub).AddItem(ItemInstance(GameResourcesDatabase::GetAllItems()[1], 1));
    Items(hub).EquipItem(Unit::Archer, cap);
    // Kept as text so that the check after the reload does not depend on a reference into the
    // first hub's inventory.
    const std::string capId = cap.GetItemID().ToString();
    // Just past the three-second period, so a periodic save has happened. Nothing changes
    // afterwards, which is why the stored text must equal a fresh ToJson().
    driver.Seconds(3.1);
    const std::string saved = store->GetString("Inventory");
    EXPECT_EQ(saved, hub.GetInventory()->ToJson());
    // The bow is owned but not worn, so Weapon stays null while Head carries the whole entry of
    // the cap.
    EXPECT_NE(
        saved.find(
            R"("Archer":{"Weapon":null,"Hands":null,"Head":{"itemSchemaName":"Leather Cap","level":2,"itemID":")" +
            capId),
        std::string::npos);

    // The second load stands for the restart: it uses the same store, so the new hub reads what
    // the first one saved.
    GlobalControl& again = LoadGameScene(1);
    driver.Frames(1);
    ASSERT_NE(&again, nullptr);
    ASSERT_EQ(Items(again).Items().size(), 2u);
    EXPECT_EQ(Items(again).Items()[0]->GetItemID().ToString(), capId);
    // Compares addresses: after reading, the slot must point at the owned item itself, not at a
    // second copy with the same identifier.
    EXPECT_EQ(Items(again).GetEquippedItem(Unit::Archer, Slot::Head), Items(again).Items()[0].get());
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
}

TEST_F(InventoryHubTest, AWornItemRaisesItsUnitTypesHealthAsABaseAddition) {
    GlobalControl& hub = LoadGameScene(1);
    driver.Frames(1);
    const float before = UnitStatisticsManager::GetPlayerUnitCurrentStats(Unit::Archer, 1.0f, 2.0f)
                             .GetCurrentStat(Stat::Health);
    // Nothing is worn yet, so this is the base 100 times the building's factor of 2.
    EXPECT_FLOAT_EQ(before, 200.0f);
    const ItemInstance& cap = Items(hub).AddItem(ItemInstance(GameResourcesDatabase::GetAllItems()[0], 5));
    // Adding the 18 after the factor would give 218 instead of (100 + 18) x 2 = 236. The Mage
    // wears nothing and stays at 200.
    Items(hub).EquipItem(Unit::Archer, cap);
    // 12 x 1.5 = 18 added to the base 100 before the building's factor of 2.
    EXPECT_FLOAT_EQ(UnitStatisticsManager::GetPlayerUnitCurrentStats(Unit::Archer, 1.0f, 2.0f)
                        .GetCurrentStat(Stat::Health),
                    236.0f);
    EXPECT_FLOAT_EQ(
        UnitStatisticsManager::GetPlayerUnitCurrentStats(Unit::Mage, 1.0f, 2.0f).GetCurrentStat(Stat::Health),
        200.0f);
}

TEST_F(InventoryHubTest, ADamagedRecordStartsAnEmptyInventoryAndIsKeptUnderTheBackupKey) {
    // The text breaks off in the middle of the list, so it is no valid JSON and nothing can be
    // recovered from it. It must be stored before the scene loads, because the hub reads the
    // record at start.
    store->SetString("Inventory", R"({"itemsJSON":[{"itemSchemaName":"Leather Cap")");
    GlobalControl& hub = LoadGameScene(1);
    driver.Frames(1);
    EXPECT_TRUE(Items(hub).Items().empty());
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"Inventory\" cannot be read"), 1);
    EXPECT_EQ(store->GetString("Inventory.unreadable"), R"({"itemsJSON":[{"itemSchemaName":"Leather Cap")");
}

TEST_F(InventoryHubTest, AWornEntryThatIsNotOwnedIsDroppedAndTheOriginalKept) {
    const std::string cap =
        R"({"itemSchemaName":"Leather Cap","level":1,"itemID":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"})";
    // The list of owned items is empty, so the identifier in the Head slot matches nothing the
    // player owns.
    const std::string original = R"({"itemsJSON":[],"equippedItemsJSON":{"Archer":{"Head":)" + cap + "}}}";
    store->SetString("Inventory", original);
    GlobalControl& hub = LoadGameScene(1);
    driver.Frames(1);
    EXPECT_EQ(Items(hub).GetEquippedItem(Unit::Archer, Slot::Head), nullptr);
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"Inventory\" is partly damaged"), 1);
    EXPECT_EQ(store->GetString("Inventory.unreadable"), original);
    // After a single frame the main key already holds the repaired record, while the original text
    // survives under the backup key.
    EXPECT_EQ(store->GetString("Inventory"), Items(hub).ToJson());
}

}  // namespace
}  // namespace orc::game
