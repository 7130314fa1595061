// The stat blocks that depend on the kingdom's buildings.
#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/UpgradeableBuilding.h"

namespace orc::game {

PlayerUnitStatistics UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames unitName,
                                                                      const UpgradeableBuilding* building) {
    // A unit that no building produced (placed by hand, a tool) has no upgrade factors at all.
    const float strength =
        building != nullptr ? building->GetUpgradeMod(Enums::BuildingUpgradeType::Strength) : 1.0f;
    const float health =
        building != nullptr ? building->GetUpgradeMod(Enums::BuildingUpgradeType::Health) : 1.0f;
    return GetPlayerUnitCurrentStats(unitName, strength, health);
}

float UnitStatisticsManager::GetUnitsAverageAttackPower(
    const std::vector<UpgradeableBuilding*>& unitsBuildings) {
    float sum = 0.0f;
    int count = 0;
    for (const UpgradeableBuilding* building : unitsBuildings) {
        if (building == nullptr || building->BuildingType() == Enums::BuildingType::Temple)
            continue;
        sum += building->GetStatValue(Enums::BuildingUpgradeType::Strength);
        ++count;
    }
    return count == 0 ? 0.0f : sum / static_cast<float>(count);
}

}  // namespace orc::game
