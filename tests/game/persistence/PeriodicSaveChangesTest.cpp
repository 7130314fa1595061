// The periodic save keeps each large record's text from the last save and builds it again only when
// the record changed. A change the save fails to notice is a change the player loses, so every way
// the game changes a saved record is made here, and the save after it must hold the record's text
// as written from scratch, in the file; a record that did not change is not written at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/buildings/BuildingSaveData.h"
#include "game/buildings/BuildingSlot.h"
#include "game/buildings/UpgradeableBuilding.h"
#include "game/core/GlobalControl.h"
#include "game/items/Inventory.h"
#include "game/items/InventoryJSON.h"
#include "game/persistence/SaveKey.h"
#include "game/progression/UnitXPManager.h"
#include "tests/engine/prefs/PrefsTestSupport.h"
#include "tests/game/buildings/KingdomTestSupport.h"
#include "tests/game/items/ItemsTestSupport.h"
#include "tests/game/progression/UnitCardsTestSupport.h"
#include "tests/support/TempFolder.h"

namespace orc::game {
namespace {

using namespace items_test;
using KingdomRun = testing::CardsRun;

std::unique_ptr<GameCatalogue> KingdomWithItems() {
    auto catalogue = testing::CardsCatalogue();
    AddItem(*catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
    AddItem(*catalogue, MakeEquippable("Longbow", Slot::Weapon, 0.0f, 6.0f, Grade::Rare));
    AddItem(*catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
    return catalogue;
}

const ItemSchema* Schema(std::size_t index) {
    return GameResourcesDatabase::GetAllItems().at(index);
}

// Each record's text as written from what the game holds now, without anything kept from a save.
std::string KingdomTextNow(KingdomRun& run) {
    BuildingSaveCollection collection;
    for (int id = 1; id <= 3; ++id)
        collection.buildingSaveDatas.push_back(run.Slot(id).ToSaveData());
    return collection.ToJson();
}

struct SavedTexts {
    std::string inventory, experience, kingdom, wallet, cards;
    bool operator==(const SavedTexts&) const = default;
};

// The records as the file holds them once everything flushed so far is written.
SavedTexts InTheFile(PreferenceStore& store, const std::filesystem::path& file) {
    EXPECT_TRUE(store.FlushSync());
    test::RawDatabase raw(file);
    auto row = [&raw](std::string_view key) {
        const auto rows = raw.Rows("SELECT value FROM prefs WHERE key = '" + std::string(key) + "'");
        return rows.empty() ? std::string("(none)") : rows.front();
    };
    return {row(SaveKey::INVENTORY_KEY), row(SaveKey::XP_TRACKER_DATA), row(SaveKey::BUILDING_DATA_LEVEL(0)),
            row(SaveKey::GAME_RESOURCES_KEY), row(SaveKey::UNIT_MANAGER_DATA)};
}

SavedTexts Now(KingdomRun& run) {
    return {run.hub->GetInventory()->ToJson(), run.hub->GetUnitXPManager()->Tracker().ToJson(),
            KingdomTextNow(run), run.hub->GameResources().ToSavedText(), run.cards->ToRecord().ToJson()};
}

// The changes below reach into the fixture, so its members are open to them.
class PeriodicSaveChangesTest : public ::testing::Test {
public:
    void SetUp() override {
        run.driver.Frames(1);  // the unit cards start
        run.SetWoodAndStone(100'000, 100'000);
        archery = run.BuildOn(run.Slot(1), Enums::BuildingType::Archery);
        ASSERT_NE(archery, nullptr);
        Inventory& items = Items();
        bow = &items.AddItem(ItemInstance(Schema(0), 2));
        longbow = &items.AddItem(ItemInstance(Schema(1), 1));
        cap = &items.AddItem(ItemInstance(Schema(2), 3));
        spare = &items.AddItem(ItemInstance(Schema(0), 4));
        wornCap = &items.AddItem(ItemInstance(Schema(2), 5));
        items.EquipItem(Unit::Archer, *bow);
        items.EquipItem(Unit::Knight, *cap);
        items.EquipItem(Unit::Mage, *wornCap);
        run.hub->GetUnitXPManager()->AddXp(Unit::Archer, 30);
        run.hub->SaveGameNow();
        ASSERT_EQ(Saved(), Now(run));
    }

    Inventory& Items() { return *run.hub->GetInventory(); }
    SavedTexts Saved() { return InTheFile(*prefs, file); }

    test::TempFolder folder;
    std::filesystem::path file = folder / "prefs.sqlite3";
    ScopedPreferenceStore prefs{PreferenceStore::Open(file)};
    testing::ScopedCatalogue catalogue{KingdomWithItems()};
    KingdomRun run;
    UpgradeableBuilding* archery = nullptr;
    ItemInstance* bow = nullptr;
    ItemInstance* longbow = nullptr;
    ItemInstance* cap = nullptr;
    ItemInstance* spare = nullptr;
    ItemInstance* wornCap = nullptr;
};

struct Change {
    const char* what;
    std::function<void(PeriodicSaveChangesTest&)> make;
    std::string SavedTexts::*record;
};

TEST_F(PeriodicSaveChangesTest, EveryChangeToARecordIsInTheNextSaveAndNothingElseChanges) {
    using T = PeriodicSaveChangesTest;
    const std::vector<Change> changes = {
        {"an item gained", [](T& t) { t.Items().AddItem(ItemInstance(Schema(2), 1)); },
         &SavedTexts::inventory},
        {"an item upgraded", [](T& t) { ASSERT_TRUE(t.longbow->Upgrade(1.0f)); }, &SavedTexts::inventory},
        {"a worn item upgraded", [](T& t) { ASSERT_TRUE(t.bow->Upgrade(1.0f)); }, &SavedTexts::inventory},
        {"an item's level set in place", [](T& t) { t.longbow->lvl = 9; }, &SavedTexts::inventory},
        {"an item's kind changed in place", [](T& t) { t.spare->itemSchema = Schema(1); },
         &SavedTexts::inventory},
        {"an item equipped", [](T& t) { t.Items().EquipItem(Unit::Mage, *t.longbow); },
         &SavedTexts::inventory},
        {"a worn item replaced", [](T& t) { t.Items().EquipItem(Unit::Archer, *t.longbow); },
         &SavedTexts::inventory},
        {"an item taken off", [](T& t) { t.Items().UnequipItem(Unit::Knight, *t.cap); },
         &SavedTexts::inventory},
        {"an item lost", [](T& t) { t.Items().RemoveItem(t.spare); }, &SavedTexts::inventory},
        {"a worn item lost", [](T& t) { t.Items().RemoveItem(t.wornCap); }, &SavedTexts::inventory},
        {"the inventory replaced", [](T& t) { t.Items() = Inventory(); }, &SavedTexts::inventory},
        {"experience gained", [](T& t) { t.run.hub->GetUnitXPManager()->AddXp(Unit::Mage, 1); },
         &SavedTexts::experience},
        {"a point spent",
         [](T& t) { t.run.hub->GetUnitXPManager()->SpendPoint(Unit::Archer, Enums::UnitStatTypes::Health); },
         &SavedTexts::experience},
        {"a building built",
         [](T& t) { ASSERT_NE(t.run.BuildOn(t.run.Slot(2), Enums::BuildingType::Barracks), nullptr); },
         &SavedTexts::kingdom},
        {"a building upgraded",
         [](T& t) { t.archery->UpgradeBuildingStat(t.archery->BuildingUpgradeTypes()[0]); },
         &SavedTexts::kingdom},
        {"cards gained", [](T& t) { t.run.cards->AddCards(Unit::Mage, 2); }, &SavedTexts::cards},
        {"a unit type unlocked",
         [](T& t) {
             t.run.SetGold(1'000);
             ASSERT_TRUE(t.run.cards->UpgradeUnit(Unit::Mage));
         },
         &SavedTexts::cards},
        {"gold earned", [](T& t) { t.run.hub->AddResource(Enums::ResourceType::Gold, 7); },
         &SavedTexts::wallet},
    };
    // Each change is made on top of the ones before (the items a change uses are still held); each
    // must reach the save made right after it.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const SavedTexts before = Saved();
        change.make(*this);
        run.hub->SaveGameNow();
        const SavedTexts after = Saved();
        EXPECT_EQ(after, Now(run));
        EXPECT_NE(after.*change.record, before.*change.record) << "the change is not in the save";
    }
}

TEST_F(PeriodicSaveChangesTest, ASaveThatFindsNothingChangedWritesNoRecord) {
    // Edited behind the store's back: a record the save writes again would replace the edit.
    std::string keys;
    for (const std::string& key : {std::string(SaveKey::INVENTORY_KEY), std::string(SaveKey::XP_TRACKER_DATA),
                                   SaveKey::BUILDING_DATA_LEVEL(0), std::string(SaveKey::GAME_RESOURCES_KEY),
                                   std::string(SaveKey::UNIT_MANAGER_DATA)})
        keys += (keys.empty() ? "'" : ", '") + key + "'";
    test::RawDatabase(file).Exec("UPDATE prefs SET value = 'edited' WHERE key IN (" + keys + ")");
    run.driver.Frames(3);
    run.hub->SaveGameNow();
    run.hub->SaveGameNow();
    EXPECT_EQ(Saved(), (SavedTexts{"edited", "edited", "edited", "edited", "edited"}));

    run.hub->GetUnitXPManager()->AddXp(Unit::Priest, 2);
    run.hub->SaveGameNow();
    const SavedTexts saved = Saved();
    EXPECT_EQ(saved.experience, run.hub->GetUnitXPManager()->Tracker().ToJson());
    EXPECT_EQ(saved.inventory, "edited") << "only the record that changed is written";
}

}  // namespace
}  // namespace orc::game
