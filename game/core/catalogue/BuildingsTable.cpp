#include <string>

#include "game/core/catalogue/CatalogueTables.h"
#include "game/core/catalogue/TableReading.h"
#include "game/core/catalogue/UnitTrainingBuildings.h"

namespace orc::game::catalogue_tables {

namespace {

using namespace table_reading;
using BuildingType = Enums::BuildingType;
using UpgradeType = Enums::BuildingUpgradeType;

bool IsUnitBuilding(BuildingType type) {
    return type != BuildingType::Farm && type != BuildingType::Empty;
}

UnitSpawnerSettings ReadSpawner(JsonRecord& building, BuildingType type) {
    JsonRecord record = building.Object("spawner");
    UnitSpawnerSettings spawner;
    spawner.unitName = record.Enum<Enums::UnitNames>("unitName");
    if (kUnitTrainingBuildings[spawner.unitName] != type) {
        record.Where("unitName")
            .Fail(Enums::GetEnumName(spawner.unitName) + " is trained in " +
                  Enums::GetEnumName(kUnitTrainingBuildings[spawner.unitName]) + ", not in " +
                  Enums::GetEnumName(type));
    }
    spawner.unitTemplate = record.String("unitTemplate");
    spawner.baseRespawnTime = record.Float("baseRespawnTime", Bounds::Positive());
    spawner.respawnTime = record.Float("respawnTime", Bounds::Positive());
    record.RejectUnknownFields();
    return spawner;
}

FarmSettings ReadFarm(JsonRecord& building) {
    JsonRecord record = building.Object("farm");
    FarmSettings farm;
    farm.baseGenerationTime = record.Float("baseGenerationTime", Bounds::Positive());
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

}  // namespace

void ReadBuildings(const nlohmann::json& document, const std::string& file, GameCatalogue& catalogue) {
    UniqueKeys<BuildingType> types;
    ForEachEntry(document, file, [&](JsonRecord& record) {
        BuildingTemplateData building;
        building.buildingType = record.Enum<BuildingType>("buildingType");
        const std::string typeName = Enums::GetEnumName(building.buildingType);
        record.NameEntry("buildingType", typeName);
        types.Claim(building.buildingType, typeName, record.Where("buildingType"));
        building.templateName = record.String("template");
        if (IsUnitBuilding(building.buildingType)) {
            building.spawner = ReadSpawner(record, building.buildingType);
            RefuseSection(record, "farm", building.buildingType);
        } else if (building.buildingType == BuildingType::Farm) {
            building.farm = ReadFarm(record);
            RefuseSection(record, "spawner", building.buildingType);
        } else {
            RefuseSection(record, "spawner", building.buildingType);
            RefuseSection(record, "farm", building.buildingType);
        }
        catalogue.buildingTemplates[building.buildingType] = std::move(building);
    });
    RequireEveryValue<BuildingType>(types.Claimed(), file, "buildingType");
}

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
                if (!HasUpgrade(building, upgrade))
                    where.Fail(typeName + " has no " + Enums::GetEnumName(upgrade) + " upgrade");
                // Percent per level; beyond 100 a single level would turn a time negative.
                multipliers[upgrade] = AsFloat(value, where, Bounds::Between(0.0, 100.0));
            });
    });
}

}  // namespace orc::game::catalogue_tables
