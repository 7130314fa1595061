/*
 * Turns an upgrade's state into a number and its text: strength and health ask the spawner for the
 * next unit's stat, spawn speed scales the spawner's base interval, and without a spawner the
 * number is 0.
 */
#include "game/buildings/UnitBuildingUpgrades.h"

#include "game/buildings/SpawningNewUnitsBehaviour.h"
#include "game/core/Constants.h"
#include "game/core/DecimalText.h"

namespace orc::game {

float StrengthBuildingUpgrade::GetStatValue() const {
    const SpawningNewUnitsBehaviour* spawner = Spawner();
    return spawner == nullptr ? 0.0f : spawner->GetNextUnitStat(Enums::UnitStatTypes::Strength);
}

std::string StrengthBuildingUpgrade::GetStatValueDesc() const {
    return DecimalText::Fixed(GetStatValue(), 0);
}

float HealthBuildingUpgrade::GetStatValue() const {
    const SpawningNewUnitsBehaviour* spawner = Spawner();
    return spawner == nullptr ? 0.0f : spawner->GetNextUnitStat(Enums::UnitStatTypes::Health);
}

std::string HealthBuildingUpgrade::GetStatValueDesc() const {
    return DecimalText::Fixed(GetStatValue(), 0);
}

float SpawnSpeedBuildingUpgrade::GetUpgradeFactor() const {
    return Constants::BUILDING_UPGRADE_RESPAWN_COST_FACTOR;
}

float SpawnSpeedBuildingUpgrade::GetStatValue() const {
    const SpawningNewUnitsBehaviour* spawner = Spawner();
    // Scales the base interval rather than the current one, so levels do not compound: a 10 s base
    // with a share of -0.25 gives 7.5, written as "7.50s".
    return spawner == nullptr ? 0.0f : spawner->BaseRespawnTime() * (1.0f + LevelShare(-100.0f));
}

std::string SpawnSpeedBuildingUpgrade::GetStatValueDesc() const {
    return DecimalText::Fixed(GetStatValue(), 2) + "s";
}

}  // namespace orc::game
