#pragma once

#include "game/buildings/BuildingUpgrade.h"

namespace orc::game {

// Strength of the units the building produces from now on.
class StrengthBuildingUpgrade : public BuildingUpgrade {
public:
    StrengthBuildingUpgrade(Enums::BuildingType buildingType, SpawningNewUnitsBehaviour* spawner)
        : BuildingUpgrade(Enums::BuildingUpgradeType::Strength, buildingType, spawner) {}
    // The Strength a unit produced now would get (its whole stat block is built for it).
    float GetStatValue() const override;
    std::string GetStatValueDesc() const override;
};

// Health of the units the building produces from now on.
class HealthBuildingUpgrade : public BuildingUpgrade {
public:
    HealthBuildingUpgrade(Enums::BuildingType buildingType, SpawningNewUnitsBehaviour* spawner)
        : BuildingUpgrade(Enums::BuildingUpgradeType::Health, buildingType, spawner) {}
    float GetStatValue() const override;
    std::string GetStatValueDesc() const override;
};

// The spawn interval: BaseRespawnTime x (1 - percentage / 100 x level) seconds. The upgrade ends
// at the last level whose interval is still a tenth of the base.
class SpawnSpeedBuildingUpgrade : public BuildingUpgrade {
public:
    SpawnSpeedBuildingUpgrade(Enums::BuildingType buildingType, SpawningNewUnitsBehaviour* spawner)
        : BuildingUpgrade(Enums::BuildingUpgradeType::SpawnSpeed, buildingType, spawner) {}
    float GetUpgradeFactor() const override;
    std::optional<int> MaxLevel() const override { return LastLevelAboveShortestShare(); }
    float GetStatValue() const override;
    // Two decimals and the letter s: "10.50s".
    std::string GetStatValueDesc() const override;
};

}  // namespace orc::game
