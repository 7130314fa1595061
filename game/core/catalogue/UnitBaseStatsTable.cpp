/*
 * Reads the base statistics of player and enemy units into their catalogue maps. Both public
 * readers call ReadBaseStatsTable, which takes the unit enum from the map it is given and differs
 * only in the id field's name. Each unit may appear once, and every value of the enum must have an
 * entry by the end.
 */
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;

// What each statistic may hold: intervals and ranges must be positive, or a fighter would attack
// without pause or never reach its target.
Bounds StatBounds(Enums::UnitStatTypes stat) {
    switch (stat) {
        case Enums::UnitStatTypes::Health:
        case Enums::UnitStatTypes::AttackSpeed:
        case Enums::UnitStatTypes::AttackRange:
            return Bounds::Positive();
        case Enums::UnitStatTypes::Strength:
        case Enums::UnitStatTypes::AggroRange:
            break;
    }
    // Placed after the switch with no default case, so a compiler can warn about an unhandled
    // statistic; until one is given a case, it may be zero but not negative.
    return Bounds::AtLeast(0.0);
}

UnitBaseStats ReadBaseStats(JsonRecord& record) {
    JsonRecord stats = record.Object("BaseStats");
    UnitBaseStats baseStats;
    // The enum names double as the JSON keys, so a new statistic is looked up in the file without
    // a change here.
    for (const auto stat : Enums::GetEnumValues<Enums::UnitStatTypes>())
        baseStats.BaseStats[stat] = stats.Float(Enums::GetEnumName(stat), StatBounds(stat));
    stats.RejectUnknownFields();
    return baseStats;
}

template <typename UnitType>
void ReadBaseStatsTable(const nlohmann::json& document, const std::string& file, const char* idField,
                        std::map<UnitType, UnitBaseStats>& table) {
    UniqueKeys<UnitType> units;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const auto unit = record.Enum<UnitType>(idField);
        const std::string unitName = Enums::GetEnumName(unit);
        record.NameEntry(idField, unitName);
        units.Claim(unit, unitName, record.Where(idField));
        table[unit] = ReadBaseStats(record);
    });
    RequireEveryValue<UnitType>(table, file, idField);
}

}  // namespace

void ReadPlayerUnitsBaseStats(const nlohmann::json& document, const std::string& file,
                              GameCatalogue& catalogue) {
    ReadBaseStatsTable(document, file, "unitName", catalogue.playerUnitsBaseStats);
}

void ReadEnemyUnitsBaseStats(const nlohmann::json& document, const std::string& file,
                             GameCatalogue& catalogue) {
    ReadBaseStatsTable(document, file, "enemyUnitName", catalogue.enemyUnitsBaseStats);
}

}  // namespace orc::game::catalogue_tables
