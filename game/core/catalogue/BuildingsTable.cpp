/*
 * Reads the building templates and the upgrade percentages into the catalogue, stopping at the
 * first entry that breaks a rule. In the templates file the building type decides which section an
 * entry must have: a spawner for unit buildings, a farm section for the farm, neither for the
 * empty type. Once all templates are stored, the unit cards already in the catalogue are checked
 * against the template names, so the cards have to be read before the buildings.
 */
#include <filesystem>
#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"
#include "game/core/catalogue/UnitTrainingBuildings.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;
using BuildingType = Enums::BuildingType;
using UpgradeType = Enums::BuildingUpgradeType;

// Defined by exclusion: a building type added to the enumeration counts as a unit building, and so
// needs a spawner section, unless it is listed here.
bool IsUnitBuilding(BuildingType type) {
    return type != BuildingType::Farm && type != BuildingType::Empty;
}

UnitSpawnerSettings ReadSpawner(JsonRecord& building, BuildingType type) {
    JsonRecord record = building.Object("spawner");
    UnitSpawnerSettings spawner;
    spawner.unitName = record.Enum<Enums::UnitNames>("unitName");
    // The unit must belong to this building according to kUnitTrainingBuildings, so the data file
    // cannot move a unit to another building by itself; that table has to change with it.
    if (kUnitTrainingBuildings[spawner.unitName] != type) {
        record.Where("unitName")
            .Fail(Enums::GetEnumName(spawner.unitName) + " is trained in " +
                  Enums::GetEnumName(kUnitTrainingBuildings[spawner.unitName]) + ", not in " +
                  Enums::GetEnumName(type));
    }
    spawner.unitTemplate = record.UnitTemplate("unitTemplate");
    spawner.baseRespawnTime = record.Float("baseRespawnTime", Bounds::Positive());
    spawner.respawnTime = record.Float("respawnTime", Bounds::Positive());
    record.RejectUnknownFields();
    return spawner;
}

FarmSettings ReadFarm(JsonRecord& building) {
    JsonRecord record = building.Object("farm");
    FarmSettings farm;
    farm.baseGenerationTime = record.Float("baseGenerationTime", Bounds::Positive());
    // Zero is accepted here, for a farm that yields nothing, whereas the generation time has to be
    // positive.
    farm.baseGenerationAmount = record.Float("baseGenerationAmount", Bounds::AtLeast(0.0));
    record.RejectUnknownFields();
    return farm;
}

// A section on the wrong kind of building is a data mistake, not something to ignore.
void RefuseSection(const JsonRecord& record, const char* section, BuildingType type) {
    if (record.Has(section))
        record.Where(section).Fail(Enums::GetEnumName(type) + " has no " + section);
}

// The upgrades each kind of building offers; a percentage for any other is never read.
bool HasUpgrade(BuildingType building, UpgradeType upgrade) {
    if (building == BuildingType::Farm)
        return upgrade == UpgradeType::GoldPerTick || upgrade == UpgradeType::GenerateTime;
    return upgrade == UpgradeType::Strength || upgrade == UpgradeType::Health ||
           upgrade == UpgradeType::SpawnSpeed;
}

// The cards are read first; the buildings their templates name exist only now.
void RequireCardsBuildingTemplates(const GameCatalogue& catalogue, const std::string& buildingsFile) {
    // The fault lies in the cards file, not in the one being read, so its path is rebuilt from the
    // same folder: data/buildings.json leads to data/unit_cards.json.
    const std::string cardsFile =
        (std::filesystem::path(buildingsFile).parent_path() / kUnitCardsFile).string();
    for (std::size_t i = 0; i < catalogue.unitCards.size(); ++i) {
        const UnitCard& card = *catalogue.unitCards[i];
        bool found = false;
        for (const auto& [type, building] : catalogue.buildingTemplates)
            found = found || building.templateName == card.buildingTemplate;
        if (!found) {
            // Labels the card by its index and unit name, so the failure points at the card rather
            // than at a building.
            const std::string entry =
                "[" + std::to_string(i) + "] (unitName \"" + Enums::GetEnumName(card.unitName) + "\")";
            FieldContext{cardsFile, entry, "buildingTemplate"}.Fail(
                "no building template named \"" + card.buildingTemplate + "\" in " + kBuildingsFile);
        }
    }
}

}  // namespace

// Each entry is validated and then stored, so the checks inside the loop see only the entries
// before it. The checks that need the full set, for missing types and for the cards' templates,
// follow the loop.
void ReadBuildings(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<BuildingType> types;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        BuildingTemplateData building;
        // The type is read first because the entry's label, the duplicate check and the choice of
        // section all depend on it.
        building.buildingType = record.Enum<BuildingType>("buildingType");
        const std::string typeName = Enums::GetEnumName(building.buildingType);
        record.NameEntry("buildingType", typeName);
        types.Claim(building.buildingType, typeName, record.Where("buildingType"));
        building.templateName = record.String("template");
        // Cards refer to a building by its template name, so two buildings with one name would be
        // ambiguous. The current building is not in the map yet and cannot clash with itself.
        for (const auto& [otherType, other] : catalogue.buildingTemplates) {
            if (other.templateName == building.templateName)
                record.Where("template")
                    .Fail("\"" + building.templateName + "\" is already the template of " +
                          Enums::GetEnumName(otherType));
        }
        if (IsUnitBuilding(building.buildingType)) {
            building.spawner = ReadSpawner(record, building.buildingType);
            RefuseSection(record, "farm", building.buildingType);
        } else if (building.buildingType == BuildingType::Farm) {
            building.farm = ReadFarm(record);
            RefuseSection(record, "spawner", building.buildingType);
        } else {
            // The empty type has neither section, so both are refused and its spawner and farm
            // settings are left unset.
            RefuseSection(record, "spawner", building.buildingType);
            RefuseSection(record, "farm", building.buildingType);
        }
        // The key is read before the assignment moves the contents, since std::move by itself is
        // only a cast.
        catalogue.buildingTemplates[building.buildingType] = std::move(building);
    });
    // A type that no entry claimed can be known only after the last entry.
    RequireEveryValue<BuildingType>(types.Claimed(), file, "buildingType");
    RequireCardsBuildingTemplates(catalogue, file);
}

// Unlike ReadBuildings, this does not require an entry for every building type, but a type may
// still be claimed only once.
void ReadBuildingUpgradesMultipliers(const nlohmann::json& document, const std::string& file,
                                     GameCatalogue& catalogue) {
    UniqueKeys<BuildingType> types;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        const auto building = record.Enum<BuildingType>("buildingType");
        const std::string typeName = Enums::GetEnumName(building);
        record.NameEntry("buildingType", typeName);
        types.Claim(building, typeName, record.Where("buildingType"));
        auto& multipliers = catalogue.buildingUpgradesMultipliers[building];
        ForEachEnumMember<UpgradeType>(
            record.Required("multipliers"), record.Where("multipliers"),
            [&](UpgradeType upgrade, const nlohmann::json& value, const FieldContext& where) {
                // GoldPerTick on a unit building fails here, and so does Strength on a farm.
                if (!HasUpgrade(building, upgrade))
                    where.Fail(typeName + " has no " + Enums::GetEnumName(upgrade) + " upgrade");
                // Percent per level; beyond 100 a single level would turn a time negative.
                multipliers[upgrade] = AsFloat(value, where, Bounds::Between(0.0, 100.0));
            });
    });
}

}  // namespace orc::game::catalogue_tables
