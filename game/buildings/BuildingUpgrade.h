#pragma once

#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "game/buildings/ResourcesCost.h"
#include "game/core/Enums.h"

namespace orc::game {

class SpawningNewUnitsBehaviour;

// One upgradeable statistic of one building. The level starts at 0 and only grows; the
// percentage per level comes from the data catalogue once, when the building is created.
class BuildingUpgrade {
public:
    BuildingUpgrade(Enums::BuildingUpgradeType upgradeType, Enums::BuildingType buildingType,
                    SpawningNewUnitsBehaviour* spawner);
    virtual ~BuildingUpgrade() = default;
    BuildingUpgrade(const BuildingUpgrade&) = delete;
    BuildingUpgrade& operator=(const BuildingUpgrade&) = delete;

    Enums::BuildingUpgradeType UpgradeType() const { return _upgradeType; }

    // How much the price grows per level.
    virtual float GetUpgradeFactor() const;
    // The statistic at the current level, and as the upgrade window shows it.
    virtual float GetStatValue() const = 0;
    virtual std::string GetStatValueDesc() const = 0;

    // The last level this upgrade can reach; absent while nothing bounds it.
    virtual std::optional<int> MaxLevel() const { return std::nullopt; }
    // At its last level the upgrade offers nothing more.
    bool IsComplete() const;
    // One level more; nothing once complete.
    void Upgrade();
    // The price of the next level, and of the level after `level`.
    ResourcesCost GetUpgradeCost() const { return GetUpgradeCost(upgradeLevel); }
    ResourcesCost GetUpgradeCost(int level) const;
    // 1 + percentage / 100 x level.
    float GetUpgradeMod() const;

    int upgradeLevel = 0;
    // Percent gained per level; 0 when the catalogue has none for the building and statistic.
    float upgradeMultiplier = 0.0f;

protected:
    // The building's spawner; absent for the farm's upgrades and once the building is gone.
    SpawningNewUnitsBehaviour* Spawner() const { return _unitsBehaviour.Get(); }
    // percentage / sign x level, the share every formula builds on (sign 100 or -100).
    float LevelShare(float sign) const;
    // For a statistic that shrinks by the percentage each level: the last level at which it is
    // still at least kShortestShareOfBase of its base. A wait that keeps shrinking would reach
    // zero and then a unit or a payment every frame.
    std::optional<int> LastLevelAboveShortestShare() const;
    static constexpr double kShortestShareOfBase = 0.1;

private:
    Enums::BuildingUpgradeType _upgradeType;
    Ref<SpawningNewUnitsBehaviour> _unitsBehaviour;
};

}  // namespace orc::game
