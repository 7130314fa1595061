/*
 * Exercises the inventory without a scene: adding, wearing, removing and upgrading items, the stat
 * totals they give, and the way to and from the saved JSON text. The inventory holds the items and
 * a slot points at one of them, which is why many checks compare addresses. Reading looks schema
 * names up in the fixture's catalogue, ties worn entries to owned items, and reports problems in
 * damage beside the inventory it could build. Items keep pointers to their schemas, so the
 * catalogue has to outlive them.
 */
#include "game/items/Inventory.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/core/EventStream.h"
#include "game/items/InventoryJSON.h"
#include "tests/game/items/ItemsTestSupport.h"

namespace orc::game {
namespace {

using namespace items_test;

// The order of the eight slots is the order in which ToJson writes them for a fresh inventory. The
// tests compare whole texts, so a reordering there has to be repeated here.
constexpr const char* kEmptySlots =
    R"({"Weapon":null,"Hands":null,"Head":null,"Torso":null,"Neck":null,"Finger":null,"Legs":null,"Belt":null})";

// Builds the equipment part of a fresh record, with the seven unit types in the order ToJson uses.
// A comma is put in once the text is longer than its opening brace, so none stands before the
// first unit.
std::string FreshEquipment() {
    std::string text = "{";
    for (const char* unit : {"Archer", "Swordsman", "Crossbowman", "Knight", "Infantry", "Mage", "Priest"}) {
        if (text.size() > 1)
            text += ",";
        text += "\"" + std::string(unit) + "\":" + kEmptySlots;
    }
    return text + "}";
}

// The schema pointers lead into the catalogue member. Inventories are locals of the test bodies
// and are gone before the fixture destroys the catalogue.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        RandomSource::Global().Seed(5);
        // The two numbers are the base Health and the base Strength: the bow gives 0 and 3, the
        // ring 4.5 and 1.
        bow = AddItem(catalogue, MakeEquippable("Short Bow", Slot::Weapon, 0.0f, 3.0f));
        longbow = AddItem(catalogue, MakeEquippable("Longbow", Slot::Weapon, 0.0f, 6.0f, Grade::Rare));
        cap = AddItem(catalogue, MakeEquippable("Leather Cap", Slot::Head, 12.0f));
        ring = AddItem(catalogue, MakeEquippable("Copper Ring", Slot::Finger, 4.5f, 1.0f));
        scroll = AddFunctional(catalogue, "Upgrade Scroll", Enums::FunctionalItemTypes::UpgradeScroll);
    }
    void TearDown() override { RandomSource::Global().Unseed(); }

    // Names are resolved against this catalogue, so a test has to add a schema before it loads a
    // record that uses it.
    InventoryRead Load(const std::string& text) { return InventoryJSON::Read(text, catalogue.items); }

    GameCatalogue catalogue;
    const EquippableItemSchema* bow = nullptr;
    const EquippableItemSchema* longbow = nullptr;
    const EquippableItemSchema* cap = nullptr;
    const EquippableItemSchema* ring = nullptr;
    const FunctionalItemSchema* scroll = nullptr;
    ScopedLogCapture log;
};

// Slots are written as null rather than left out, so even an unused inventory names each unit type
// and slot.
TEST_F(InventoryTest, AFreshInventoryIsSavedWithEveryUnitTypeAndEverySlotEmpty) {
    const Inventory inventory;
    EXPECT_EQ(inventory.ToJson(), R"({"itemsJSON":[],"equippedItemsJSON":)" + FreshEquipment() + "}");
}

TEST_F(InventoryTest, AWornItemIsTheOwnedOneSoUpgradingItChangesTheContributionAndTheSavedSlot) {
    const std::string id = "0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d";
    const std::string entry = R"({"itemSchemaName":"Leather Cap","level":2,"itemID":")" + id + R"("})";
    // A worn item appears twice in the record, once in the list and once in its slot, with the
    // same identifier. The unit types and slots left out here are not counted as damage.
    const std::string saved =
        R"({"itemsJSON":[)" + entry + R"(],"equippedItemsJSON":{"Archer":{"Head":)" + entry + "}}}";
    InventoryRead read = Load(saved);
    EXPECT_FALSE(read.damage.has_value());
    Inventory& inventory = read.inventory;
    ItemInstance* worn = inventory.GetEquippedItem(Unit::Archer, Slot::Head);
    ASSERT_NE(worn, nullptr);
    // The slot and the list share one object. With two copies, the upgrade made through the list
    // below would reach neither the stat total nor the saved slot.
    EXPECT_EQ(worn, inventory.Items().front().get());
    // A level adds a tenth of the base and the result is truncated: 14.4 counts as 14. After the
    // upgrade 15.6 counts as 15, where rounding would give 16.
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Archer, Stat::Health), 14);  // 12 x 1.2

    ASSERT_TRUE(inventory.Items().front()->Upgrade(0.0f));  // level 2 always succeeds
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Archer, Stat::Health), 15);  // 12 x 1.3 = 15.6
    const std::string upgraded = R"({"itemSchemaName":"Leather Cap","level":3,"itemID":")" + id + R"("})";
    // The record's own slot order is kept and the slots it lacked follow.
    EXPECT_EQ(
        inventory.ToJson().substr(0, inventory.ToJson().find(",\"Swordsman\"")),
        R"({"itemsJSON":[)" + upgraded + R"(],"equippedItemsJSON":{"Archer":{"Head":)" + upgraded +
            R"(,"Weapon":null,"Hands":null,"Torso":null,"Neck":null,"Finger":null,"Legs":null,"Belt":null})");
}

TEST_F(InventoryTest, ARecordWithoutThePriestGivesThePriestEightEmptySlotsAtTheEnd) {
    std::string units = FreshEquipment();
    // Erasing to the end also takes the brace that closes the unit object, so two braces are added
    // below: one for the units, one for the record.
    units.erase(units.find(",\"Priest\""), std::string::npos);
    const std::string saved = R"({"itemsJSON":[],"equippedItemsJSON":)" + units + "}}";
    InventoryRead read = Load(saved);
    EXPECT_FALSE(read.damage.has_value());
    ASSERT_EQ(read.inventory.EquippedItems().size(), 7u);
    // The missing type is appended after those the record had. Here that is also its usual place,
    // so the text written back equals a fresh one.
    EXPECT_EQ(read.inventory.EquippedItems().back().first, Unit::Priest);
    for (const auto& [slot, item] : read.inventory.EquippedItems().back().second)
        EXPECT_EQ(item, nullptr);
    EXPECT_EQ(read.inventory.EquippedItems().back().second.size(), 8u);
    EXPECT_EQ(read.inventory.ToJson(), R"({"itemsJSON":[],"equippedItemsJSON":)" + FreshEquipment() + "}");
}

TEST_F(InventoryTest, EquippingASecondWeaponReplacesTheFirstWhichStaysOwned) {
    Inventory inventory;
    const ItemInstance& first = inventory.AddItem(ItemInstance(bow, 1));
    const ItemInstance& second = inventory.AddItem(ItemInstance(longbow, 1));
    int equippedEvents = 0;
    // The connection is declared after the counter it captures, so it is destroyed first and the
    // listener cannot touch a dead variable.
    ScopedConnection listening = EventStream::AddListener(Enums::EventTypes::ItemEquipped,
                                                          std::function<void()>([&] { ++equippedEvents; }));

    inventory.EquipItem(Unit::Archer, first);
    EXPECT_TRUE(inventory.IsEquipped(first));
    EXPECT_TRUE(inventory.IsEquippedBy(first, Unit::Archer));
    EXPECT_FALSE(inventory.IsEquippedBy(first, Unit::Crossbowman));
    // Wearing the longbow takes the bow out of the slot without a separate unequip call, and the
    // bow stays in the list.
    inventory.EquipItem(Unit::Archer, second);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Weapon), &second);
    EXPECT_FALSE(inventory.IsEquipped(first));
    EXPECT_EQ(inventory.Items().size(), 2u);
    // Two equip calls give two events: replacing the bow does not raise an extra one for the item
    // that was pushed out.
    EXPECT_EQ(equippedEvents, 2);
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Archer, Stat::Strength), 6);  // 6 x 1.1

    inventory.UnequipItem(Unit::Archer, second);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Weapon), nullptr);
    // Taking an item off raises ItemEquipped as well, so a listener cannot take the event to mean
    // that something was put on.
    EXPECT_EQ(equippedEvents, 3);

    // A functional item has no slot, and an item the inventory does not hold cannot be worn.
    const ItemInstance& material = inventory.AddItem(ItemInstance(scroll, 1));
    inventory.EquipItem(Unit::Archer, material);
    // It has the schema of an owned bow but is a separate item with its own identifier, so sharing
    // a schema is not enough to be worn.
    inventory.EquipItem(Unit::Archer, ItemInstance(bow, 1));
    EXPECT_FALSE(inventory.IsEquipped(material));
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Weapon), nullptr);
    // Each refused call logs one warning, leaves the slots as they were and raises no event, so
    // the counter stays at 3.
    EXPECT_EQ(log->Count(LogLevel::Warning, "Cannot equip"), 2);
    EXPECT_EQ(equippedEvents, 3);
}

TEST_F(InventoryTest, RemovingAWornItemEmptiesItsSlotAndNoOther) {
    Inventory inventory;
    const ItemInstance& archerCap = inventory.AddItem(ItemInstance(cap, 1));
    // Both caps share one schema. If removal went by schema instead of by item, the Knight would
    // lose his cap as well.
    const ItemInstance& knightCap = inventory.AddItem(ItemInstance(cap, 4));
    const ItemInstance& archerBow = inventory.AddItem(ItemInstance(bow, 1));
    inventory.EquipItem(Unit::Archer, archerCap);
    inventory.EquipItem(Unit::Knight, knightCap);
    inventory.EquipItem(Unit::Archer, archerBow);

    // The inventory held this object, so archerCap must not be used after the call.
    inventory.RemoveItem(&archerCap);
    EXPECT_EQ(inventory.Items().size(), 2u);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Head), nullptr);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Weapon), &archerBow);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Knight, Slot::Head), &knightCap);
    // Null is accepted and changes nothing.
    inventory.RemoveItem(nullptr);
    EXPECT_EQ(inventory.Items().size(), 2u);
}

TEST_F(InventoryTest, OnlyHealthAndStrengthOfWornItemsCountAndTheSumIsTruncated) {
    Inventory inventory;
    // The nested call works because AddItem returns the item now held by the inventory, which is
    // the one EquipItem accepts.
    inventory.EquipItem(Unit::Mage, inventory.AddItem(ItemInstance(cap, 5)));   // 18 Health
    inventory.EquipItem(Unit::Mage, inventory.AddItem(ItemInstance(ring, 3)));  // 5 Health, 1 Strength
    inventory.AddItem(ItemInstance(bow, 10));                                   // owned, not worn
    // The ring gives 4.5 x 1.3 = 5.85, which counts as 5, so the Health is 18 + 5 = 23. Its
    // Strength of 1.3 counts as 1, and the level 10 bow adds nothing because nobody wears it.
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Mage, Stat::Health), 23);
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Mage, Stat::Strength), 1);
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Mage, Stat::AttackSpeed), 0);
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Priest, Stat::Health), 0);
}

TEST_F(InventoryTest, SelectionsKeepListOrder) {
    Inventory inventory;
    const ItemInstance& a = inventory.AddItem(ItemInstance(bow, 1));
    const ItemInstance& b = inventory.AddItem(ItemInstance(cap, 1));
    inventory.AddItem(ItemInstance(bow, 2));
    const ItemInstance& s = inventory.AddItem(ItemInstance(scroll, 1));
    // The second bow is left out although its level differs: items with the same schema count as
    // one, and the first in the list stands for them. The casts are needed because AddItem returns
    // const references while the selection holds mutable pointers; just the addresses are
    // compared.
    EXPECT_EQ(inventory.GetAllUniqueItems(),
              (std::vector<ItemInstance*>{const_cast<ItemInstance*>(&a), const_cast<ItemInstance*>(&b),
                                          const_cast<ItemInstance*>(&s)}));
    // Unlike the unique selection, this one keeps both bows. The scroll is missing because it is a
    // functional item.
    EXPECT_EQ(inventory.GetEquippableItems().size(), 3u);
    EXPECT_EQ(inventory.GetEquppableItemsOfType(Enums::EquippableItemTypes::Weapon).size(), 2u);
    // The cap was made with the Head slot and is found under Armor, while the bows from the Weapon
    // slot are found under Weapon.
    EXPECT_EQ(inventory.GetEquppableItemsOfType(Enums::EquippableItemTypes::Armor).front(), &b);
}

TEST_F(InventoryTest, AnItemTheCatalogueLostIsKeptInTheSaveButLeftOutOfTheGame) {
    // The additional "extra" field shows that the entry is carried through as it was read, not
    // rebuilt from the fields the game knows.
    const std::string lost =
        R"({"itemSchemaName":"Old Helmet","level":6,"itemID":"11111111-2222-4333-8444-555555555555","extra":true})";
    const std::string kept =
        R"({"itemSchemaName":"Short Bow","level":1,"itemID":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"})";
    const std::string saved = R"({"itemsJSON":[)" + lost + "," + kept +
                              R"(],"equippedItemsJSON":{"Knight":{"Head":)" + lost + R"(,"Weapon":)" + kept +
                              "}}}";
    InventoryRead read = Load(saved);
    // A name missing from the catalogue is no damage. It leads to a single warning, although the
    // entry occurs both in the list and in a slot.
    EXPECT_FALSE(read.damage.has_value());
    EXPECT_EQ(log->Count(LogLevel::Warning, "\"Old Helmet\" is not in the item catalogue"), 1);
    const Inventory& inventory = read.inventory;
    ASSERT_EQ(inventory.Items().size(), 1u);
    EXPECT_EQ(inventory.Items().front()->itemSchema, bow);
    // To the game the slot looks empty, yet the lost entry is still remembered for it and written
    // back below.
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Knight, Slot::Head), nullptr);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Knight, Slot::Weapon), inventory.Items().front().get());
    EXPECT_EQ(inventory.GetAllStatModificationsForUnit(Unit::Knight, Stat::Health), 0);

    const std::string text = inventory.ToJson();
    // The order changes: items the game can use are written first, and the lost one follows,
    // though the record had it in front. The first "]," ends the item list, so the text is cut
    // there.
    EXPECT_EQ(text.substr(0, text.find("],")), R"({"itemsJSON":[)" + kept + "," + lost);
    EXPECT_NE(text.find(R"("Knight":{"Head":)" + lost + R"(,"Weapon":)" + kept), std::string::npos) << text;
}

TEST_F(InventoryTest, DamagedPartsOfARecordAreNamedAndTheRestIsRead) {
    const std::string good =
        R"({"itemSchemaName":"Leather Cap","level":3,"itemID":"aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee"})";
    // Has a valid form and a known name, but its identifier belongs to no item in the list, so the
    // Archer cannot wear it.
    const std::string ghost =
        R"({"itemSchemaName":"Short Bow","level":1,"itemID":"99999999-bbbb-4ccc-8ddd-eeeeeeeeeeee"})";
    // Collects one fault of each kind: a malformed identifier, a level above 10, a number in place
    // of an item, a worn item that is not owned, one in the wrong slot, an unknown unit type and
    // an unknown slot.
    const std::string saved = R"({"itemsJSON":[)" + good +
                              R"(,{"itemSchemaName":"Short Bow","level":14,"itemID":"nope"},17],)"
                              R"("equippedItemsJSON":{"Archer":{"Weapon":)" +
                              ghost + R"(,"Hands":)" + good + R"(},"Dragon":{},"Mage":{"Elbow":null}}})";
    InventoryRead read = Load(saved);
    ASSERT_TRUE(read.damage.has_value());
    EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Partly);
    for (const char* problem :
         {"itemsJSON[1] (\"Short Bow\") has the itemID \"nope\"",
          "itemsJSON[1] (\"Short Bow\") has the level 14; it is level 10", "itemsJSON[2] is number",
          "equippedItemsJSON.Archer.Weapon wears",
          "equippedItemsJSON.Archer.Hands wears \"Leather Cap\", which does not go in that slot",
          "unknown unit type \"Dragon\"", "equippedItemsJSON.Mage.Elbow is no equipment slot"}) {
        // Searches for fragments, since one problem text carries all the findings together.
        EXPECT_NE(read.damage->problem.find(problem), std::string::npos) << problem << "\n"
                                                                         << read.damage->problem;
    }
    const Inventory& inventory = read.inventory;
    // The bow survives with its level cut from 14 to 10, and the number 17 yields no item, so two
    // of the three entries remain.
    ASSERT_EQ(inventory.Items().size(), 2u);
    EXPECT_EQ(inventory.Items()[1]->lvl, 10);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Weapon), nullptr);
    EXPECT_EQ(inventory.GetEquippedItem(Unit::Archer, Slot::Hands), nullptr);

    // A text that breaks off, or a wrong type at the top or for one of the two main parts, makes
    // the whole record unreadable and leaves the inventory empty. Faults inside a single entry, as
    // above, cost at most that entry.
    for (const char* unreadable :
         {"{\"itemsJSON\":", "[1,2]", R"({"itemsJSON":{}})", R"({"equippedItemsJSON":[]})"}) {
        const InventoryRead broken = Load(unreadable);
        ASSERT_TRUE(broken.damage.has_value()) << unreadable;
        EXPECT_EQ(broken.damage->extent, RecordDamage::Extent::Unreadable) << unreadable;
        EXPECT_TRUE(broken.inventory.Items().empty());
    }
}

TEST_F(InventoryTest, TheEquipmentLogListsEverySlot) {
    Inventory inventory;
    inventory.EquipItem(Unit::Archer, inventory.AddItem(ItemInstance(bow, 2)));
    const std::string text = inventory.DescribeEquippedItems();
    // Cuts the text before the second unit type. The blank before each line break belongs to the
    // expected format, and the number in brackets is the item's level.
    EXPECT_EQ(text.substr(0, text.find("Swordsman")),
              "Archer\nWeapon: Short Bow (+2) \nHands: empty \nHead: empty \nTorso: empty \nNeck: empty \n"
              "Finger: empty \nLegs: empty \nBelt: empty \n");
}

}  // namespace
}  // namespace orc::game

namespace orc::game {
namespace {

// The record is written as text straight from the items; it must be exactly what the JSON writer
// makes of the same content, whatever a name holds.
TEST_F(InventoryTest, TheWrittenRecordIsTheJsonWritersOwnTextForAnyName) {
    // Covers what JSON has to escape (quotes, a backslash, a tab and a control character) and
    // two-byte UTF-8 letters. A hex escape takes in all hex digits that follow it, so the next
    // letter in this literal must not be one; m and u are fine.
    const auto* odd =
        AddItem(catalogue,
                MakeEquippable("Odd \"Name\" \\ with\ttab, \xc3\xbcml\xc3\xa4ut and \x01", Slot::Neck, 1.0f));
    Inventory inventory;
    inventory.EquipItem(Unit::Priest, inventory.AddItem(ItemInstance(odd, 3)));
    inventory.AddItem(ItemInstance(scroll, 1));
    const std::string text = inventory.ToJson();
    // Equality needs a JSON type that keeps the order of keys: a sorted one would put
    // equippedItemsJSON before itemsJSON.
    EXPECT_EQ(SavedJson::parse(text).dump(), text);
    EXPECT_EQ(SavedJson::parse(text)["itemsJSON"][0]["itemSchemaName"].get<std::string>(), odd->name);
    std::string one;
    // An item can be turned into text in two ways, by appending straight to a string or through a
    // JSON object. A change to one has to be made in the other too.
    ItemJSON::AppendTo(one, *inventory.Items().front());
    EXPECT_EQ(one, ItemJSON(*inventory.Items().front()).ToJson().dump());
}

}  // namespace
}  // namespace orc::game
