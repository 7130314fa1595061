/*
 * Pins the JSON form of saved buildings and how much damage the reader bears. ToJson turns a
 * collection into one exact text; FromJson turns text into a record plus an optional damage
 * report, which says whether the text was partly or wholly unreadable and names the problems. The
 * tests move from plain round trips to texts with missing, repeated, unknown or bad parts, and
 * check both what is kept and what is reported.
 */
#include <gtest/gtest.h>

#include "game/buildings/BuildingSaveData.h"

namespace orc::game {
namespace {

using Upgrade = Enums::BuildingUpgradeType;

// The upgrades are a list of pairs, so the order given here is the order ToJson writes and the
// order equality compares.
BuildingSaveData Archery(int slotId, int strength, int health, int spawnSpeed) {
    BuildingSaveData record;
    record.buildingSlotType = Enums::BuildingSlotType::Units;
    record.buildingType = Enums::BuildingType::Archery;
    record.buildingUpgrades = {
        {Upgrade::Strength, strength}, {Upgrade::Health, health}, {Upgrade::SpawnSpeed, spawnSpeed}};
    record.slotId = slotId;
    return record;
}

// The text is compared whole, so a renamed member, a changed order or a renumbered enumeration
// fails here. The default record and the Archery both write buildingType 0; buildingSlotType, 0
// against 2, is what tells an empty slot from a built one.
TEST(BuildingSaveDataTest, WritesEveryMemberInOrderWithEnumerationsAsNumbersAndUpgradesByName) {
    BuildingSaveCollection collection;
    BuildingSaveData empty;
    empty.slotId = 4;
    BuildingSaveData farm;
    farm.buildingSlotType = Enums::BuildingSlotType::Units;
    farm.buildingType = Enums::BuildingType::Farm;
    farm.buildingUpgrades = {{Upgrade::GoldPerTick, 2}, {Upgrade::GenerateTime, 0}};
    farm.slotId = 9;
    collection.buildingSaveDatas = {Archery(1, 3, 1, 0), empty, farm};
    EXPECT_EQ(
        collection.ToJson(),
        R"({"buildingSaveDatas":[)"
        R"({"buildingSlotType":2,"buildingType":0,"buildingUpgrades":{"Strength":3,"Health":1,"SpawnSpeed":0},"slotId":1},)"
        R"({"buildingSlotType":0,"buildingType":0,"buildingUpgrades":{},"slotId":4},)"
        R"({"buildingSlotType":2,"buildingType":2,"buildingUpgrades":{"GoldPerTick":2,"GenerateTime":0},"slotId":9}]})");
    EXPECT_EQ(BuildingSaveCollection{}.ToJson(), R"({"buildingSaveDatas":[]})");
}

// The slot ids 1, 0 and 7 have to differ, since a second record for a slot is dropped and
// reported. The default record in the middle shows that slot id 0 without upgrades survives the
// trip too.
TEST(BuildingSaveDataTest, ReadsBackWhatItWrote) {
    BuildingSaveCollection collection;
    collection.buildingSaveDatas = {Archery(1, 3, 1, 0), BuildingSaveData{}, Archery(7, 0, 12, 5)};
    const auto read = BuildingSaveCollection::FromJson(collection.ToJson());
    EXPECT_FALSE(read.damage);
    EXPECT_EQ(read.record, collection);
}

// Record 0 also lacks its type and upgrades, and record 1 has null upgrades, yet the message names
// neither. A null counts as absent, so record 1 keeps slot id 0. The null element at the end gives
// no record and no message.
TEST(BuildingSaveDataTest, MissingAndNullMembersKeepTheDefaultsAndAreNamedWhenTheRecordNeedsThem) {
    const auto read = BuildingSaveCollection::FromJson(
        R"({"buildingSaveDatas":[{"slotId":3},{"buildingSlotType":2,"buildingType":6,"buildingUpgrades":null,"slotId":null},null]})");
    ASSERT_TRUE(read.damage);
    EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Partly);
    EXPECT_EQ(read.damage->problem, "record 0 has no buildingSlotType; record 1 has no slotId");
    ASSERT_EQ(read.record.buildingSaveDatas.size(), 2u);
    BuildingSaveData empty;
    empty.slotId = 3;
    EXPECT_EQ(read.record.buildingSaveDatas[0], empty);
    EXPECT_EQ(read.record.buildingSaveDatas[1].buildingType, Enums::BuildingType::MageTower);
    EXPECT_EQ(read.record.buildingSaveDatas[1].slotId, 0);
    EXPECT_TRUE(read.record.buildingSaveDatas[1].buildingUpgrades.empty());
    // An object without the list reads as an empty collection, not as damage.
    EXPECT_FALSE(BuildingSaveCollection::FromJson("{}").damage);
}

TEST(BuildingSaveDataTest, TheFirstRecordOfASlotWinsAndTheSecondIsNamed) {
    BuildingSaveCollection collection;
    collection.buildingSaveDatas = {Archery(2, 1, 0, 0), Archery(2, 9, 9, 9)};
    const auto read = BuildingSaveCollection::FromJson(collection.ToJson());
    ASSERT_TRUE(read.damage);
    EXPECT_EQ(read.damage->problem, "record 1 is a second record for slot 2; the first one is used");
    EXPECT_EQ(read.record.buildingSaveDatas.size(), 1u);
    ASSERT_NE(read.record.FindSlot(2), nullptr);
    EXPECT_EQ(*read.record.FindSlot(2), Archery(2, 1, 0, 0));
    EXPECT_EQ(read.record.FindSlot(3), nullptr);
}

// One misspelt member gives two messages: the unknown name and the member that is now missing.
// Neither drops the record.
TEST(BuildingSaveDataTest, AnUnknownMemberIsIgnoredButNamed) {
    const auto read = BuildingSaveCollection::FromJson(
        R"({"buildingSaveDatas":[{"buildingSlotTypo":2,"buildingType":1,"buildingUpgrades":{},"slotId":4},)"
        R"({"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{},"slotId":5,"colour":"red"}]})");
    ASSERT_TRUE(read.damage);
    EXPECT_EQ(read.damage->problem,
              "record 0 has the unknown member \"buildingSlotTypo\", which is ignored; record 0 has no "
              "buildingSlotType; record 1 has the unknown member \"colour\", which is ignored");
    ASSERT_EQ(read.record.buildingSaveDatas.size(), 2u);
    EXPECT_EQ(read.record.buildingSaveDatas[1].buildingSlotType, Enums::BuildingSlotType::Units);
}

TEST(BuildingSaveDataTest, TextThatIsNoCollectionIsReportedAndGivesNoRecords) {
    for (const char* text : {"", "not json", "[1,2]", R"({"buildingSaveDatas":{"a":1}})"}) {
        const auto read = BuildingSaveCollection::FromJson(text);
        ASSERT_TRUE(read.damage) << text;
        EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Unreadable) << text;
        EXPECT_TRUE(read.record.buildingSaveDatas.empty()) << text;
    }
}

// Records 0 to 3 are dropped for an unknown type, an unknown slot type, a slot id that is text,
// and an element that is no object. A bad upgrade costs only itself: record 4 loses Speed and the
// fractional SpawnSpeed but keeps Health, raised from -1 to 0.
TEST(BuildingSaveDataTest, BadPartsAreLeftOutAndNamedWhileTheRestIsKept) {
    const auto read = BuildingSaveCollection::FromJson(R"({"buildingSaveDatas":[
        {"buildingSlotType":2,"buildingType":42,"buildingUpgrades":{},"slotId":1},
        {"buildingSlotType":7,"buildingType":0,"buildingUpgrades":{},"slotId":2},
        {"buildingSlotType":2,"buildingType":0,"buildingUpgrades":{},"slotId":"three"},
        "four",
        {"buildingSlotType":2,"buildingType":1,"buildingUpgrades":{"Strength":2,"Speed":4,"Health":-1,"SpawnSpeed":1.5},"slotId":5},
        {"buildingSlotType":2,"buildingType":3,"buildingUpgrades":{"Health":4},"slotId":6}]})");
    ASSERT_TRUE(read.damage);
    EXPECT_EQ(read.damage->extent, RecordDamage::Extent::Partly);
    for (const char* part :
         {"record 0", "record 1", "record 2", "record 3", "\"Speed\"", "upgrade Health", "SpawnSpeed"})
        EXPECT_NE(read.damage->problem.find(part), std::string::npos)
            << part << " in " << read.damage->problem;
    EXPECT_NE(read.damage->problem.find("upgrade Health has level -1, below 0; read as 0"),
              std::string::npos);
    // The list closes up over the dropped records, so index 0 here is record 4 of the text, while
    // the messages count by place in the text.
    ASSERT_EQ(read.record.buildingSaveDatas.size(), 2u);
    EXPECT_EQ(read.record.buildingSaveDatas[0].slotId, 5);
    EXPECT_EQ(read.record.buildingSaveDatas[0].buildingUpgrades,
              (std::vector<std::pair<Upgrade, int>>{{Upgrade::Strength, 2}, {Upgrade::Health, 0}}));
    EXPECT_EQ(read.record.buildingSaveDatas[1].slotId, 6);
}

}  // namespace
}  // namespace orc::game
