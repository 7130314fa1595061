/*
 * Links buildings to the battle: it reads the gathering area off the level's main spawn point,
 * sends pooled units out, and previews a coming unit's stats. The centre and radius lookups share
 * one helper that treats a null level as a missing spawn point. Deployment does not look at the
 * level and takes the gathering point from its caller.
 */
#include "game/buildings/UnitDeployment.h"

#include "engine/core/GameObject.h"
#include "game/battle/CombatController.h"
#include "game/battle/LevelController.h"
#include "game/battle/MainSpawnPointController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/UnitStatisticsManager.h"

namespace orc::game {

namespace {

const GameObject* MainSpawnPointOf(const LevelController* level) {
    return level == nullptr ? nullptr : level->MainSpawnPoint();
}

}  // namespace

std::optional<Vec3> UnitDeployment::GatheringCentre(const LevelController* level) {
    const GameObject* point = MainSpawnPointOf(level);
    if (point == nullptr)
        return std::nullopt;
    return point->transform().Position();
}

float UnitDeployment::GatheringRadius(const LevelController* level) {
    const GameObject* point = MainSpawnPointOf(level);
    const auto* controller = point == nullptr ? nullptr : point->GetComponent<MainSpawnPointController>();
    // No level, no spawn point and no controller on that point all end in 0.
    return controller == nullptr ? 0.0f : controller->GetActiveRadius();
}

bool UnitDeployment::Deploy(const TemplateRef& unitTemplate, Vec3 spawnPosition, Vec3 gatheringPoint,
                            UpgradeableBuilding* building) {
    if (unitTemplate.IsNull())
        return false;
    CombatController* unit = GetPooledInstance<CombatController>(unitTemplate, true);
    if (unit == nullptr)
        return false;
    // A pooled unit may have been used before, so its position, destination and building are given
    // on each deployment.
    unit->IniUnit(spawnPosition, gatheringPoint, building);
    return true;
}

float UnitDeployment::NextUnitStat(Enums::UnitNames unitName, const UpgradeableBuilding* building,
                                   Enums::UnitStatTypes statType) {
    return UnitStatisticsManager::RecalculateModifications(unitName, building).GetCurrentStat(statType);
}

}  // namespace orc::game
