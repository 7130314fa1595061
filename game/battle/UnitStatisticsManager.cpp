/*
 * Assembles stat blocks for player units and mobs by starting from the type's base record and
 * appending modifiers from each source. Which layer a bonus goes into decides what else scales it:
 * base additions are multiplied by the upgrade factors, and the advertisement factor comes on top
 * of everything. The battle blocks end with ReloadStatistics, since the constructor set the
 * remaining health before any modifier existed. The blocks are returned by value, so later
 * modifiers on one don't reach another.
 */
#include "game/battle/UnitStatisticsManager.h"

#include "game/battle/BattleHubLinks.h"
#include "game/battle/LevelController.h"
#include "game/battle/LevelDifficultyData.h"
#include "game/core/GameResourcesDatabase.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

namespace {

using Stat = Enums::UnitStatTypes;
using Modifier = Enums::StatModifierTypes;

// Added per card level: level 3 gives a factor of 1 + 3 x 0.2 = 1.6.
constexpr float kCardLevelBonus = 0.2f;
// Strength takes only this share of the camp's factor: a camp of strength 2 doubles Health but
// multiplies Strength by 1.8.
constexpr float kMobStrengthShare = 0.9f;

}  // namespace

PlayerUnitStatistics UnitStatisticsManager::GetPlayerUnitStatistics(Enums::UnitNames unitName) {
    return PlayerUnitStatistics(unitName);
}

// With base Health 100, experience 10, items 5, an upgrade factor of 1.2 and an advertisement
// bonus of 0.5, Health is (100 + 10 + 5) x 1.2 x 1.5 = 207. The upgrade factors can be added
// before the bonuses because each kind has its own list and the layers are applied in a fixed
// order.
PlayerUnitStatistics UnitStatisticsManager::GetPlayerUnitCurrentStats(Enums::UnitNames unitName,
                                                                      float strengthUpgradeFactor,
                                                                      float healthUpgradeFactor) {
    PlayerUnitStatistics stats = GetPlayerUnitStatistics(unitName);
    stats.AddModifier(Stat::Strength, Modifier::Multiplication, strengthUpgradeFactor);
    stats.AddModifier(Stat::Health, Modifier::Multiplication, healthUpgradeFactor);
    stats.AddModifier(Stat::Health, Modifier::BaseAddition,
                      static_cast<float>(BattleHubLinks::ExperienceBonus(unitName, Stat::Health)));
    stats.AddModifier(Stat::Strength, Modifier::BaseAddition,
                      static_cast<float>(BattleHubLinks::ExperienceBonus(unitName, Stat::Strength)));
    ApplyItemBonuses(stats);
    ApplyAdModifications(stats);
    // Has to follow the last modifier, or the unit would enter battle with the health of its bare
    // record.
    stats.ReloadStatistics();
    return stats;
}

// Appends to the lists that already hold the experience bonus, so a second call on the same block
// would count the items twice.
void UnitStatisticsManager::ApplyItemBonuses(PlayerUnitStatistics& stats) {
    for (const Stat stat : {Stat::Health, Stat::Strength}) {
        stats.AddModifier(stat, Modifier::BaseAddition,
                          static_cast<float>(BattleHubLinks::ItemBonus(stats.UnitName(), stat)));
    }
}

// Replaces the earlier bonus instead of adding to it, so it can be repeated on a block.
void UnitStatisticsManager::ApplyAdModifications(UnitStatistics& stats) {
    stats.SetAdModifications(BattleHubLinks::AdStatsBonusValue());
}

EnemyUnitStatistics UnitStatisticsManager::GetMobCurrentStats(Enums::EnemyUnitNames enemyUnitName,
                                                              float spawnPointStrength,
                                                              float statsModifcator) {
    // Without a hub or a current level this stays null, and the mob gets no difficulty factor
    // whatever the difficulty is.
    const LevelDifficultyData* difficultyData = nullptr;
    Enums::LevelDifficulty difficulty = Enums::LevelDifficulty::Normal;
    if (GlobalControl::HasInstance()) {
        const GlobalControl* hub = GlobalControl::Instance();
        if (const LevelController* level = hub->CurrentLevelController()) {
            difficultyData = GameResourcesDatabase::GetDifficultyLevelData(level->LevelID());
        }
        difficulty = hub->CurrentDifficulty();
    }
    return GetMobCurrentStats(enemyUnitName, spawnPointStrength, statsModifcator, difficultyData, difficulty);
}

EnemyUnitStatistics UnitStatisticsManager::GetMobCurrentStats(Enums::EnemyUnitNames enemyUnitName,
                                                              float spawnPointStrength, float statsModifcator,
                                                              const LevelDifficultyData* difficultyData,
                                                              Enums::LevelDifficulty difficulty) {
    EnemyUnitStatistics stats(enemyUnitName);
    if (difficultyData != nullptr) {
        const auto factor = difficultyData->mobsPowerMuiltpliers.find(difficulty);
        // A difficulty absent from the level's table also leaves the statistics unscaled.
        if (factor != difficultyData->mobsPowerMuiltpliers.end())
            stats.SetLevelDifficultyMod(factor->second);
    }
    // The factors of all sources multiply together: difficulty 1.5, camp 2 and wave 1.1 give
    // Health x 3.3 and Strength x 2.97.
    stats.AddModifier(Stat::Health, Modifier::Multiplication, spawnPointStrength);
    stats.AddModifier(Stat::Strength, Modifier::Multiplication, spawnPointStrength * kMobStrengthShare);
    stats.AddModifier(Stat::Strength, Modifier::Multiplication, statsModifcator);
    stats.AddModifier(Stat::Health, Modifier::Multiplication, statsModifcator);
    stats.ReloadStatistics();
    return stats;
}

PlayerUnitStatistics UnitStatisticsManager::GetCurrentUnitStatsForCardLevel(Enums::UnitNames unitName,
                                                                            int currentCardLevel) {
    PlayerUnitStatistics stats = GetPlayerUnitStatistics(unitName);
    const float factor = 1.0f + static_cast<float>(currentCardLevel) * kCardLevelBonus;
    // The factor must sit in the base layer, since GetBaseStatsWithMods doesn't read the
    // Multiplication list.
    stats.AddModifier(Stat::Health, Modifier::BaseMultiplication, factor);
    stats.AddModifier(Stat::Strength, Modifier::BaseMultiplication, factor);
    return stats;
}

}  // namespace orc::game
