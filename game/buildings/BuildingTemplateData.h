#pragma once

#include <optional>
#include <string>

#include "game/core/Enums.h"

namespace orc::game {

// Authored settings of a unit building's spawner.
struct UnitSpawnerSettings {
    Enums::UnitNames unitName = Enums::UnitNames::Archer;
    std::string unitTemplate;
    // Spawn interval at SpawnSpeed level 0, the base of the SpawnSpeed formula.
    float baseRespawnTime = 15.0f;
    // Interval in force until the first SpawnSpeed announcement.
    float respawnTime = 15.0f;
};

// Authored settings of the gold farm.
struct FarmSettings {
    // Interval at GenerateTime level 0, in seconds.
    float baseGenerationTime = 10.0f;
    // Gold at GoldPerTick level 0.
    float baseGenerationAmount = 5.0f;
};

// The object template of one building type: which scene template to create and the values
// authored on its components. Unit buildings carry a spawner, the farm its farm settings,
// the empty-slot object neither.
struct BuildingTemplateData {
    Enums::BuildingType buildingType = Enums::BuildingType::Empty;
    std::string templateName;
    std::optional<UnitSpawnerSettings> spawner;
    std::optional<FarmSettings> farm;
};

}  // namespace orc::game
