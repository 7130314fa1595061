/*
 * Does the level arithmetic shared by the building upgrades. The percentage is looked up once at
 * construction; Upgrade then raises the level until MaxLevel stops it, and derived classes turn
 * both numbers into a statistic through LevelShare. Upgrade itself takes no payment, so charging
 * the price is up to its caller.
 */
#include "game/buildings/BuildingUpgrade.h"

#include <cmath>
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

bool BuildingUpgrade::IsComplete() const {
    const std::optional<int> last = MaxLevel();
    return last.has_value() && upgradeLevel >= *last;
}

std::optional<int> BuildingUpgrade::LastLevelAboveShortestShare() const {
    // Written as a negated test so that NaN is turned away too; a zero percentage would divide by
    // zero below.
    if (!(upgradeMultiplier > 0.0f))
        return std::nullopt;
    // In double and with a little slack so that an exact boundary (3 % x 30 = 90 %) counts.
    const double levels = (1.0 - kShortestShareOfBase) * 100.0 / static_cast<double>(upgradeMultiplier);
    // At 7 percent, 90 / 7 = 12.86 gives level 12, which leaves 16 percent of the base; level 13
    // would leave 9.
    const double last = std::floor(levels + 1e-6);
    if (last >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(last);
}

void BuildingUpgrade::Upgrade() {
    // An upgrade without a last level is never complete, so overflow of the int needs its own
    // check.
    if (!IsComplete() && upgradeLevel < std::numeric_limits<int>::max())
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
