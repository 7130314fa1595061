/*
 * Fills the catalogue's level data and per-level difficulty data from two JSON lists. Each entry
 * first passes through ReadLevelID, which checks and claims its number, then through a reader that
 * builds the struct field by field, using the catalogue to resolve items and unit cards.
 * ReadLevels must run before ReadLevelsDifficulty, which checks its numbers against
 * levelDataDictionary. Checks that concern the whole list wait until its last entry has been read.
 */
#include <string>

#include "game/core/catalogue/CatalogueReferences.h"
#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

// Claim stores the entry label it gets from record.Where and quotes it when a later record repeats
// the number, so NameEntry comes first. The caller owns ids, which keeps numbers unique within one
// file while the levels and difficulty files can both use the same ones.
int ReadLevelID(JsonRecord& record, UniqueKeys<int>& ids) {
    const int levelID = record.Int("levelID", Bounds::AtLeast(1));
    record.NameEntry("levelID", levelID);
    ids.Claim(levelID, std::to_string(levelID), record.Where("levelID"));
    return levelID;
}

// The stage map addresses levels by index (id - 1), so ids must run from 1 without a gap.
template <typename Table>
void RequireConsecutiveIDs(const Table& table, const std::string& file) {
    int expected = 1;
    // Relies on the table iterating in ascending key order. With ids 1, 2 and 4, expected is 3
    // when 4 comes up, so the message names 3; only the first gap is reported.
    for (const auto& [levelID, unused] : table) {
        if (levelID != expected)
            FieldContext{file, "", "levelID"}.Fail(
                "levels must be numbered 1, 2, 3 ... without gaps: levelID " + std::to_string(expected) +
                " is missing");
        ++expected;
    }
}

// Unlike ForEachEntry, this accepts an empty list. Unknown fields are rejected after read returns,
// because only then has it asked for every field it knows.
template <typename Read>
void ForEachListElement(JsonRecord& record, const char* key, Read read) {
    const auto& list = record.Array(key);
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonRecord element(list[i], record.Where(key).Element(i));
        read(element);
        element.RejectUnknownFields();
    }
}

LevelData ReadLevelData(JsonRecord& record, const GameCatalogue& catalogue) {
    LevelData level;
    level.startWood = record.Int("startWood", Bounds::AtLeast(0));
    level.startStone = record.Int("startStone", Bounds::AtLeast(0));
    level.pathAnimTime = record.Float("pathAnimTime", Bounds::AtLeast(0.0));
    ForEachListElement(record, "startupLoot", [&](JsonRecord& loot) {
        level.startupLoot.push_back({loot.Point("spawnPosition"), loot.Enum<Enums::ItemGrade>("itemGrade")});
    });
    ForEachListElement(record, "startupCards", [&](JsonRecord& cards) {
        StartupCardsData entry;
        entry.spawnPosition = cards.Point("spawnPosition");
        entry.unitType = cards.Enum<Enums::UnitNames>("unitType");
        entry.amount = cards.Int("amount", Bounds::AtLeast(1));
        level.startupCards.push_back(entry);
    });
    // The resolvers take the raw JSON value plus its location, not a record, so both are passed
    // and a bad entry can still be reported at its own field.
    level.availableUnitCards = ResolveUnitCardList(record.Required("availableUnitCards"),
                                                   record.Where("availableUnitCards"), catalogue);
    level.availableItems =
        ResolveItemList(record.Required("availableItems"), record.Where("availableItems"), catalogue);
    return level;
}

LevelDifficultyData ReadDifficultyData(JsonRecord& record, const GameCatalogue& catalogue) {
    using Difficulty = Enums::LevelDifficulty;
    LevelDifficultyData difficulty;
    difficulty.enemyUnitName = record.Enum<Enums::EnemyUnitNames>("enemyUnitName");
    // Only the difficulties named in the object get a map entry, here and in the two objects
    // below; one that is absent from the JSON stays absent from the map.
    ForEachEnumMember<Difficulty>(
        record.Required("mobsPowerMuiltpliers"), record.Where("mobsPowerMuiltpliers"),
        [&](Difficulty key, const nlohmann::json& value, const FieldContext& where) {
            difficulty.mobsPowerMuiltpliers[key] = AsFloat(value, where, Bounds::Positive());
        });
    ForEachEnumMember<Difficulty>(
        record.Required("additionalItems"), record.Where("additionalItems"),
        [&](Difficulty key, const nlohmann::json& value, const FieldContext& where) {
            difficulty.additionalItems[key] = ResolveItemList(value, where, catalogue);
        });
    ForEachEnumMember<Difficulty>(
        record.Required("additionalUnitCards"), record.Where("additionalUnitCards"),
        [&](Difficulty key, const nlohmann::json& value, const FieldContext& where) {
            difficulty.additionalUnitCards[key] = ResolveUnitCardList(value, where, catalogue);
        });
    return difficulty;
}

}  // namespace

void ReadLevels(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<int> ids;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const int levelID = ReadLevelID(record, ids);
        // The right side is evaluated before the subscript, so a ReadLevelData that throws leaves
        // no empty level in the dictionary.
        catalogue.levelDataDictionary[levelID] = ReadLevelData(record, catalogue);
    });
    // Checked after the loop so that the file may list its levels in any order: 2, 1, 3 passes.
    RequireConsecutiveIDs(catalogue.levelDataDictionary, file);
}

// Needs the levels read first: every level must have exactly one difficulty record.
void ReadLevelsDifficulty(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<int> ids;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const int levelID = ReadLevelID(record, ids);
        if (catalogue.levelDataDictionary.find(levelID) == catalogue.levelDataDictionary.end())
            record.Where("levelID").Fail("no level " + std::to_string(levelID) + " in " + kLevelsFile);
        catalogue.levelDifficultyData[levelID] = ReadDifficultyData(record, catalogue);
    });
    // The loop above refuses records for unknown levels; this one covers the other direction. With
    // levels 1, 2, 3 and records for 1 and 3, it fails naming level 2.
    for (const auto& [levelID, unused] : catalogue.levelDataDictionary) {
        if (catalogue.levelDifficultyData.find(levelID) == catalogue.levelDifficultyData.end())
            FieldContext{file, "", "levelID"}.Fail("no entry for level " + std::to_string(levelID));
    }
}

}  // namespace orc::game::catalogue_tables
