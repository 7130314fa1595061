#include "game/buildings/BuildingUpgrade.h"

#include <limits>

#include "game/buildings/BuildingPrices.h"
#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/core/Constants.h"
#include "game/core/GameResourcesDatabase.h"

namespace orc::game {

BuildingUpgrade::BuildingUpgrade(Enums::BuildingUpgradeType upgradeType, Enums::BuildingType buildingType,
                                 SpawningNewUnitsBehaviour* spawner)
    : upgradeMultiplier(GameResourcesDatabase::GetBuildingUpgradeMultiplier(buildingType, upgradeType)),
      _upgradeType(upgradeType),
      _unitsBehaviour(spawner) {}

float BuildingUpgrade::GetUpgradeFactor() const {
    return Constants::BUILDING_UPGRADE_COST_FACTOR;
}

void BuildingUpgrade::Upgrade() {
    if (upgradeLevel < std::numeric_limits<int>::max())
        ++upgradeLevel;
}

ResourcesCost BuildingUpgrade::GetUpgradeCost(int level) const {
    return BuildingPrices::UpgradeCost(level, GetUpgradeFactor());
}

float BuildingUpgrade::LevelShare(float sign) const {
    return (upgradeMultiplier / sign) * static_cast<float>(upgradeLevel);
}

float BuildingUpgrade::GetUpgradeMod() const {
    return 1.0f + LevelShare(100.0f);
}

}  // namespace orc::game
