/*
 * Checks the static lookups of GameResourcesDatabase against a small catalogue whose hits and
 * misses are known in advance. The lookups read one installed instance shared by the whole
 * program, so the fixture swaps in its own database before a test and puts the earlier one back
 * afterwards. The tests then call the static functions directly and compare lists by name or unit
 * type. The last test stands outside the fixture because it needs no instance at all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/core/GameResourcesDatabase.h"
#include "game/items/EquippableItemSchema.h"

namespace orc::game {
namespace {

using Difficulty = Enums::LevelDifficulty;

// A small catalogue built by hand: one level whose Epic difficulty adds a repeated and a new
// record, and a few single entries to hit and miss.
std::unique_ptr<GameCatalogue> SmallCatalogue() {
    auto catalogue = std::make_unique<GameCatalogue>();
    for (const char* name : {"Axe", "Bow", "Cap"}) {
        auto item = std::make_unique<EquippableItemSchema>();
        item->name = name;
        // The plain pointer has to be taken before the move in the next line, which leaves item
        // null. The record itself stays at the same address, so the pointer remains good while
        // itemRecords holds it.
        catalogue->items.push_back(item.get());
        catalogue->itemRecords.push_back(std::move(item));
    }
    for (const auto unit : {Enums::UnitNames::Archer, Enums::UnitNames::Knight, Enums::UnitNames::Mage}) {
        auto card = std::make_unique<UnitCard>();
        card->unitName = unit;
        catalogue->unitCards.push_back(card.get());
        catalogue->unitCardRecords.push_back(std::move(card));
    }
    // Indexes 0, 1 and 2 stand for Axe, Bow and Cap, and for Archer, Knight and Mage, in the order
    // of the loops above.
    const auto& items = catalogue->items;
    const auto& cards = catalogue->unitCards;
    catalogue->levelDataDictionary[1].availableItems = {items[0], items[1]};
    catalogue->levelDataDictionary[1].availableUnitCards = {cards[0], cards[1]};
    // Bow and Knight repeat what the level already offers, while Cap and Mage are new, so a plain
    // concatenation would give four entries where three are expected.
    catalogue->levelDifficultyData[1].additionalItems[Difficulty::Epic] = {items[1], items[2]};
    catalogue->levelDifficultyData[1].additionalUnitCards[Difficulty::Epic] = {cards[1], cards[2]};
    // Level 2 lacks its difficulty record.
    catalogue->levelDataDictionary[2].availableItems = {items[0]};

    // Just one unit gets stats and one building a multiplier, which leaves the other keys free to
    // serve as misses.
    catalogue->playerUnitsBaseStats[Enums::UnitNames::Archer].BaseStats[Enums::UnitStatTypes::Health] = 80.0f;
    catalogue
        ->buildingUpgradesMultipliers[Enums::BuildingType::Farm][Enums::BuildingUpgradeType::GoldPerTick] =
        10.0f;
    catalogue->buildingIcons[Enums::BuildingType::Temple] = "Icons/Temple";
    catalogue->enemiesIcons[Enums::EnemyUnitNames::OrcArcher] = "Icons/OrcArcher";
    return catalogue;
}

// Keeps order and repeats, so comparing the result also catches a duplicate or a reordered list.
// The entries must not be null.
std::vector<std::string> Names(const std::vector<const ItemSchema*>& items) {
    std::vector<std::string> names;
    for (const ItemSchema* item : items)
        names.push_back(item->name);
    return names;
}

std::vector<Enums::UnitNames> Units(const std::vector<const UnitCard*>& cards) {
    std::vector<Enums::UnitNames> units;
    for (const UnitCard* card : cards)
        units.push_back(card->unitName);
    return units;
}

class GameResourcesDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = GameResourcesDatabase::Uninstall();
        GameResourcesDatabase::Install(std::make_unique<GameResourcesDatabase>(SmallCatalogue()));
    }
    void TearDown() override { GameResourcesDatabase::Install(std::move(previous_)); }

private:
    // Owns the earlier database while a test runs; without it the instance could not be restored.
    std::unique_ptr<GameResourcesDatabase> previous_;
};

TEST_F(GameResourcesDatabaseTest, AvailableDropsJoinTheDifficultyAdditionsOnce) {
    using DB = GameResourcesDatabase;
    EXPECT_EQ(Names(DB::GetItemsAvailableOnCurrentLevel(1, Difficulty::Normal)),
              (std::vector<std::string>{"Axe", "Bow"}));
    // Axe, Bow joined with Bow, Cap gives Axe, Bow, Cap: the second Bow is dropped and the level's
    // own items come first.
    EXPECT_EQ(Names(DB::GetItemsAvailableOnCurrentLevel(1, Difficulty::Epic)),
              (std::vector<std::string>{"Axe", "Bow", "Cap"}));
    // Level 1 has a difficulty record but no Heroic entry in it, so the level's own items are
    // returned unchanged.
    EXPECT_EQ(Names(DB::GetItemsAvailableOnCurrentLevel(1, Difficulty::Heroic)),
              (std::vector<std::string>{"Axe", "Bow"}));
    EXPECT_EQ(Units(DB::GetCardsAvailableOnCurrentLevel(1, Difficulty::Epic)),
              (std::vector<Enums::UnitNames>{Enums::UnitNames::Archer, Enums::UnitNames::Knight,
                                             Enums::UnitNames::Mage}));
    // A level without both records offers nothing rather than failing.
    EXPECT_TRUE(DB::GetItemsAvailableOnCurrentLevel(2, Difficulty::Normal).empty());
    EXPECT_TRUE(DB::GetCardsAvailableOnCurrentLevel(7, Difficulty::Normal).empty());
}

TEST_F(GameResourcesDatabaseTest, LookupsHitTheirEntriesAndMissNeutrally) {
    using DB = GameResourcesDatabase;
    ASSERT_NE(DB::GetLevelData(1), nullptr);
    EXPECT_EQ(DB::GetLevelData(3), nullptr);
    // Level 2 has level data but no difficulty record, so this misses even though the level
    // exists.
    EXPECT_EQ(DB::GetDifficultyLevelData(2), nullptr);
    // A fatal check, because the next statement dereferences the result.
    ASSERT_NE(DB::GetUnitBaseStats(Enums::UnitNames::Archer), nullptr);
    EXPECT_FLOAT_EQ(
        DB::GetUnitBaseStats(Enums::UnitNames::Archer)->BaseStats.at(Enums::UnitStatTypes::Health), 80.0f);
    EXPECT_EQ(DB::GetUnitBaseStats(Enums::UnitNames::Priest), nullptr);
    EXPECT_EQ(DB::GetUnitBaseStats(Enums::EnemyUnitNames::OrcSpearman), nullptr);

    EXPECT_FLOAT_EQ(
        DB::GetBuildingUpgradeMultiplier(Enums::BuildingType::Farm, Enums::BuildingUpgradeType::GoldPerTick),
        10.0f);
    // Farm has multipliers but none for Strength, whereas Stables below has none at all; a miss at
    // either depth gives 0.
    EXPECT_EQ(
        DB::GetBuildingUpgradeMultiplier(Enums::BuildingType::Farm, Enums::BuildingUpgradeType::Strength),
        0.0f);
    EXPECT_EQ(
        DB::GetBuildingUpgradeMultiplier(Enums::BuildingType::Stables, Enums::BuildingUpgradeType::Health),
        0.0f);
    EXPECT_EQ(DB::GetBuildingTemplate(Enums::BuildingType::Farm), nullptr);

    // The unit type leads to its building and then to that building's icon: Priest reaches Temple.
    // Archer finds nothing, as Temple is the only building given an icon.
    ASSERT_NE(DB::GetBuildingIconByUnitType(Enums::UnitNames::Priest), nullptr);
    EXPECT_EQ(*DB::GetBuildingIconByUnitType(Enums::UnitNames::Priest), "Icons/Temple");
    EXPECT_EQ(DB::GetBuildingIconByUnitType(Enums::UnitNames::Archer), nullptr);
    EXPECT_EQ(DB::GetResourceIcon(Enums::ResourceType::Gold), nullptr);
    EXPECT_EQ(DB::GetItemFrameSprite(Enums::ItemGrade::Epic), nullptr);
    EXPECT_EQ(DB::GetEnemyIcon(Enums::EnemyUnitNames::OrcArcher), "Icons/OrcArcher");

    // Compares addresses, so the lookup must hand out the catalogue's own list and not a copy.
    EXPECT_EQ(&DB::GetAllItems(), &DB::Current()->Catalogue().items);
    // SmallCatalogue never fills this mapping, so its entries do not depend on the catalogue
    // installed here.
    EXPECT_EQ(DB::unitClassMapping[Enums::UnitNames::Crossbowman], Enums::CharacterClass::Ranged);
    EXPECT_EQ(DB::unitClassMapping[Enums::UnitNames::Priest], Enums::CharacterClass::Magic);
}

TEST(GameResourcesDatabaseWithoutInstance, EveryLookupIsNeutral) {
    using DB = GameResourcesDatabase;
    // The instance is held here until the last line reinstalls it. The checks between are EXPECT
    // and not ASSERT, since a fatal failure would return early and leave later tests without the
    // earlier database.
    auto previous = DB::Uninstall();
    EXPECT_FALSE(DB::HasInstance());
    EXPECT_EQ(DB::GetLevelData(1), nullptr);
    EXPECT_TRUE(DB::GetItemsAvailableOnCurrentLevel(1, Difficulty::Normal).empty());
    EXPECT_TRUE(DB::GetAllItems().empty());
    EXPECT_TRUE(DB::GetAllUnitCards().empty());
    EXPECT_TRUE(DB::GetDailyRewards().empty());
    EXPECT_EQ(DB::GetLevelsCount(), 0);
    EXPECT_EQ(
        DB::GetBuildingUpgradeMultiplier(Enums::BuildingType::Archery, Enums::BuildingUpgradeType::Strength),
        0.0f);
    EXPECT_EQ(DB::GetEnemyIcon(Enums::EnemyUnitNames::OrcArcher), "");
    EXPECT_EQ(DB::GetBuildingIconByUnitType(Enums::UnitNames::Archer), nullptr);
    DB::Install(std::move(previous));
}

}  // namespace
}  // namespace orc::game
