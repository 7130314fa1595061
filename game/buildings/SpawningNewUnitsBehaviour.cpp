/*
 * Trains units on a repeating timer. Awake gathers what the cycle needs (level, gathering radius,
 * building) and subscribes to the building's upgrades; Start or RestartCoroutines then launches
 * the routine, which waits and spawns until it is stopped. A SpawnSpeed upgrade rewrites the
 * interval through RefreshRespawnTime, and the routine picks it up when its next wait begins. The
 * actual creation of units and their statistics is left to UnitDeployment.
 */
#include "game/buildings/SpawningNewUnitsBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/battle/LevelController.h"
#include "game/battle/RandomPoints.h"
#include "game/buildings/BuildingStatusBar.h"
#include "game/buildings/KingdomHub.h"
#include "game/buildings/UnitDeployment.h"
#include "game/buildings/UpgradeableBuilding.h"

namespace orc::game {

void SpawningNewUnitsBehaviour::SetSpawnPoint(Transform* spawnPoint) {
    _spawnPoint = spawnPoint == nullptr ? nullptr : &spawnPoint->gameObject();
}

void SpawningNewUnitsBehaviour::SetRespawnTime(float seconds) {
    _respawnTime = seconds;
    // Both fields change together so that the status bar, which is given _respawnTime, matches the
    // wait, which uses _spawnInterval.
    _spawnInterval = seconds;
}

void SpawningNewUnitsBehaviour::Awake() {
    _spawnInterval = _respawnTime;
    if (const GlobalControl* hub = KingdomHub())
        _levelController = hub->CurrentLevelController();
    // The radius is taken once, from the level that is current at this moment; the centre is asked
    // for again at each draw.
    _spawnRadius = UnitDeployment::GatheringRadius(_levelController.Get());
    _upgradeableBuilding = GetComponent<UpgradeableBuilding>();
    if (UpgradeableBuilding* building = _upgradeableBuilding.Get()) {
        // The handler captures this, so the connection is held in a member and lives no longer
        // than the component.
        _upgradedConnection = building->OnBuildingUpgraded().Connect(
            [this](Enums::BuildingUpgradeType type) { RefreshRespawnTime(type); });
    }
}

void SpawningNewUnitsBehaviour::Start() {
    // The level may have restarted the schedule already when it became the current one.
    if (!world().routines().IsRunning(_schedule))
        StartSchedule();
}

void SpawningNewUnitsBehaviour::RestartCoroutines() {
    // Stopping first leaves a single schedule running; otherwise the building would train at
    // double rate.
    StopAllCoroutines();
    StartSchedule();
}

void SpawningNewUnitsBehaviour::StartSchedule() {
    _schedule = StartCoroutine(SpawnSchedule());
}

Routine SpawningNewUnitsBehaviour::SpawnSchedule() {
    while (true) {
        if (UpgradeableBuilding* building = _upgradeableBuilding.Get()) {
            if (BuildingStatusBar* bar = building->StatusBar())
                bar->SetTimer(_respawnTime);
        }
        // The wait is fixed when it begins: a SpawnSpeed level bought meanwhile only shortens the
        // next one. Enough levels take the interval to 0 or below; such a wait ends at the next
        // frame, so the building then trains one unit per frame.
        co_await WaitForSeconds(_spawnInterval);
        // The result is ignored: if no unit could be made, the cycle simply tries again after the
        // next full wait.
        SpawnNewUnit();
    }
}

void SpawningNewUnitsBehaviour::RefreshRespawnTime(Enums::BuildingUpgradeType upgradeType) {
    if (upgradeType != Enums::BuildingUpgradeType::SpawnSpeed)
        return;
    // The new interval is the finished statistic, worked out from the base time and not from the
    // current interval, so repeated refreshes do not compound.
    if (const UpgradeableBuilding* building = _upgradeableBuilding.Get())
        SetRespawnTime(building->GetStatValue(Enums::BuildingUpgradeType::SpawnSpeed));
}

Vec3 SpawningNewUnitsBehaviour::DrawGatheringPoint() const {
    const Vec3 centre =
        UnitDeployment::GatheringCentre(_levelController.Get()).value_or(transform().Position());
    const Vec2 inCircle = RandomPoints::InsideUnitCircle();
    // The disc's x and y become world x and z, which keeps the point at the centre's height:
    // radius 4 and a draw of (0.5, -0.25) shift it by (2, 0, -1).
    return centre + Vec3{_spawnRadius * inCircle.x, 0.0f, _spawnRadius * inCircle.y};
}

bool SpawningNewUnitsBehaviour::SpawnNewUnit() {
    const Vec3 gatheringPoint = DrawGatheringPoint();
    const GameObject* exit = _spawnPoint.Get();
    // Without an exit point the unit appears at the building's own position.
    const Vec3 spawnPosition = exit != nullptr ? exit->transform().Position() : transform().Position();
    return UnitDeployment::Deploy(_unitTemplate, spawnPosition, gatheringPoint, _upgradeableBuilding.Get());
}

float SpawningNewUnitsBehaviour::GetNextUnitStat(Enums::UnitStatTypes statType) const {
    return UnitDeployment::NextUnitStat(_unitName, _upgradeableBuilding.Get(), statType);
}

}  // namespace orc::game
