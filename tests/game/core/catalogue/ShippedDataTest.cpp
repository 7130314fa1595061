/*
 * Loads the catalogue from the default data directory once for the suite and checks that it is
 * complete: enumerators have their entries, gear covers each grade and class, and level ids have
 * no gaps. The tests read the shared result through Catalogue() and change nothing, so their order
 * does not matter. The expected contents come largely from the enum value lists, so a new
 * enumerator without data makes a test fail.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "game/core/Enums.h"
#include "game/core/catalogue/CatalogueLoader.h"
#include "game/items/EquippableItemSchema.h"
#include "game/items/FunctionalItemSchema.h"

namespace orc::game {
namespace {

class ShippedDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The suite owns this object through a raw static pointer until TearDownTestSuite deletes
        // it.
        result_ = new CatalogueLoadResult(LoadGameCatalogue(DefaultDataDirectory()));
    }
    static void TearDownTestSuite() {
        delete result_;
        result_ = nullptr;
    }
    // A fatal failure in SetUp keeps the test body from running, so Catalogue() is not
    // dereferenced after a failed load. The message is evaluated on failure alone, when there is
    // an error to read.
    void SetUp() override { ASSERT_TRUE(result_->Succeeded()) << result_->error->Message(); }
    const GameCatalogue& Catalogue() const { return *result_->catalogue; }

    static CatalogueLoadResult* result_;
};

CatalogueLoadResult* ShippedDataTest::result_ = nullptr;

TEST_F(ShippedDataTest, CoversEveryUnitMobAndBuildingType) {
    for (const auto unit : Enums::GetEnumValues<Enums::UnitNames>()) {
        EXPECT_TRUE(Catalogue().playerUnitsBaseStats.count(unit)) << Enums::GetEnumName(unit);
        EXPECT_NE(Catalogue().FindUnitCard(unit), nullptr) << Enums::GetEnumName(unit);
    }
    for (const auto mob : Enums::GetEnumValues<Enums::EnemyUnitNames>()) {
        EXPECT_TRUE(Catalogue().enemyUnitsBaseStats.count(mob)) << Enums::GetEnumName(mob);
        EXPECT_TRUE(Catalogue().enemiesIcons.count(mob)) << Enums::GetEnumName(mob);
    }
    for (const auto building : Enums::GetEnumValues<Enums::BuildingType>())
        EXPECT_TRUE(Catalogue().buildingTemplates.count(building)) << Enums::GetEnumName(building);
    for (const auto resource : Enums::GetEnumValues<Enums::ResourceType>())
        EXPECT_TRUE(Catalogue().resourcesIcons.count(resource)) << Enums::GetEnumName(resource);
}

TEST_F(ShippedDataTest, HoldsTheUpgradeMaterialsAndGearOfEveryGradeAndClass) {
    std::set<Enums::FunctionalItemTypes> materials;
    // A set counts a pair once however many items share it, so its size reaches grades times
    // classes just when each combination occurs. With 3 grades and 2 classes it would have to be
    // 6.
    std::set<std::pair<Enums::ItemGrade, Enums::CharacterClass>> gear;
    std::set<Enums::ItemSlots> slots;
    for (const ItemSchema* item : Catalogue().items) {
        // The cast gives null for an item of another kind, so each item feeds the sets of its own
        // kind and no others.
        if (const auto* functional = dynamic_cast<const FunctionalItemSchema*>(item))
            materials.insert(functional->itemType);
        if (const auto* equippable = dynamic_cast<const EquippableItemSchema*>(item)) {
            gear.insert({equippable->grade, equippable->characterClass});
            slots.insert(equippable->slot);
        }
    }
    EXPECT_EQ(materials.size(), 3u);
    for (const char* name : {"Upgrade Scroll", "Upgrade Modifier", "Upgrade Stone"})
        EXPECT_NE(dynamic_cast<const FunctionalItemSchema*>(Catalogue().FindItem(name)), nullptr) << name;
    EXPECT_EQ(gear.size(), Enums::GetEnumValues<Enums::ItemGrade>().size() *
                               Enums::GetEnumValues<Enums::CharacterClass>().size());
    EXPECT_EQ(slots.size(), Enums::GetEnumValues<Enums::ItemSlots>().size());
}

TEST_F(ShippedDataTest, EveryLevelHasBothRecordsAndDropsSomething) {
    ASSERT_GE(Catalogue().levelDataDictionary.size(), 5u);
    // Ids must come out of the loop as 1, 2, 3 and so on; a gap or a start at 0 fails here.
    int expectedID = 1;
    float previousNormalPower = 0.0f;
    for (const auto& [levelID, level] : Catalogue().levelDataDictionary) {
        EXPECT_EQ(levelID, expectedID++);
        // Has to be fatal, since at() on the next line would throw for an id without a difficulty
        // record.
        ASSERT_TRUE(Catalogue().levelDifficultyData.count(levelID)) << levelID;
        const LevelDifficultyData& difficulty = Catalogue().levelDifficultyData.at(levelID);
        EXPECT_FALSE(level.availableItems.empty()) << levelID;
        EXPECT_FALSE(level.availableUnitCards.empty()) << levelID;
        // Every difficulty has its factor, and each level is harder than the last. Whether a
        // harder difficulty really is harder is played out (DifficultyTest).
        ASSERT_EQ(difficulty.mobsPowerMuiltpliers.size(), 3u) << levelID;
        // Strictly greater, so two levels with equal power fail, and the first level must lie
        // above 0.
        EXPECT_GT(difficulty.mobsPowerMuiltpliers.at(Enums::LevelDifficulty::Normal), previousNormalPower);
        previousNormalPower = difficulty.mobsPowerMuiltpliers.at(Enums::LevelDifficulty::Normal);
    }
    EXPECT_FALSE(Catalogue().dailyRewards.empty());
}

}  // namespace
}  // namespace orc::game
