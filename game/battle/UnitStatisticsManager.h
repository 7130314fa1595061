#pragma once

#include <vector>

#include "game/battle/UnitStatistics.h"
#include "game/core/Enums.h"

namespace orc::game {

class UpgradeableBuilding;
struct LevelDifficultyData;

// Builds the stat blocks of fighters from every source that raises them.
struct UnitStatisticsManager {
    // A block with no modifiers.
    static PlayerUnitStatistics GetPlayerUnitStatistics(Enums::UnitNames unitName);

    // The battle block of a unit produced by `building`: its Strength and Health upgrades, the unit
    // type's spent stat points, its equipped items and the advertisement bonus, at full health.
    static PlayerUnitStatistics GetPlayerUnitCurrentStats(Enums::UnitNames unitName,
                                                          const UpgradeableBuilding* building);
    // What the building's next unit would get (shown by the upgrades, used by the spawner).
    static PlayerUnitStatistics RecalculateModifications(Enums::UnitNames unitName,
                                                         const UpgradeableBuilding* building) {
        return GetPlayerUnitCurrentStats(unitName, building);
    }
    // The same, given the building's two upgrade factors.
    static PlayerUnitStatistics GetPlayerUnitCurrentStats(Enums::UnitNames unitName,
                                                          float strengthUpgradeFactor,
                                                          float healthUpgradeFactor);

    // The battle block of a mob of a camp with strength `spawnPointStrength`, in a wave whose
    // factor is `statsModifcator`, at the current level's difficulty.
    static EnemyUnitStatistics GetMobCurrentStats(Enums::EnemyUnitNames enemyUnitName,
                                                  float spawnPointStrength, float statsModifcator);
    // The same with the difficulty given (absent record: no difficulty factor).
    static EnemyUnitStatistics GetMobCurrentStats(Enums::EnemyUnitNames enemyUnitName,
                                                  float spawnPointStrength, float statsModifcator,
                                                  const LevelDifficultyData* difficultyData,
                                                  Enums::LevelDifficulty difficulty);

    // The unit window's preview: base Health and Strength raised by 20 % per card level; not reloaded,
    // read it with GetBaseStatsWithMods.
    static PlayerUnitStatistics GetCurrentUnitStatsForCardLevel(Enums::UnitNames unitName,
                                                                int currentCardLevel);

    // Steps of GetPlayerUnitCurrentStats.
    static void ApplyItemBonuses(PlayerUnitStatistics& stats);
    static void ApplyAdModifications(UnitStatistics& stats);

    // The mean Strength the next unit of each building would have, Temples (healers) left out; 0 when
    // no such building stands.
    static float GetUnitsAverageAttackPower(const std::vector<UpgradeableBuilding*>& unitsBuildings);
};

}  // namespace orc::game
