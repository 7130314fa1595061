#pragma once

#include "engine/base/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/buildings/ICoroutineResettable.h"
#include "game/core/Enums.h"

namespace orc {
class GameObject;
class Transform;
}  // namespace orc

namespace orc::game {

class LevelController;
class UpgradeableBuilding;

// Produces the soldiers of a unit building: waits the spawn interval, takes a unit from the
// pool, places it at the building's exit and sends it to a random point of the level's
// gathering area, for as long as the building stands. SpawnSpeed levels shorten the interval
// from the next cycle on.
class SpawningNewUnitsBehaviour : public Component, public ICoroutineResettable {
public:
    static constexpr float kDefaultRespawnTime = 15.0f;

    // Authored, before it wakes.
    void SetUnitTemplate(TemplateRef unitTemplate) { _unitTemplate = std::move(unitTemplate); }
    void SetUnitName(Enums::UnitNames unitName) { _unitName = unitName; }
    void SetSpawnPoint(Transform* spawnPoint);
    void SetBaseRespawnTime(float seconds) { _baseRespawnTime = seconds; }
    void SetRespawnTime(float seconds);

    const TemplateRef& UnitTemplate() const { return _unitTemplate; }
    Enums::UnitNames UnitName() const { return _unitName; }
    // The interval at SpawnSpeed level 0, the base of the SpawnSpeed formula.
    float BaseRespawnTime() const { return _baseRespawnTime; }
    // The interval in force for the next wait.
    float RespawnTime() const { return _respawnTime; }
    float SpawnRadius() const { return _spawnRadius; }
    LevelController* GetLevelController() const { return _levelController.Get(); }
    UpgradeableBuilding* Building() const { return _upgradeableBuilding.Get(); }

    // Follows the building's SpawnSpeed level; other upgrades do not concern the interval.
    void RefreshRespawnTime(Enums::BuildingUpgradeType upgradeType);
    // One unit now, from the pool; false when none could be made.
    bool SpawnNewUnit();
    // The statistic a unit produced now would get (its whole stat block is built for it).
    float GetNextUnitStat(Enums::UnitStatTypes statType) const;
    // A random point of the gathering area, at the main spawn point's height.
    Vec3 DrawGatheringPoint() const;

    void RestartCoroutines() override;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine SpawnSchedule();
    void StartSchedule();

    TemplateRef _unitTemplate;
    Enums::UnitNames _unitName = Enums::UnitNames::Archer;
    Ref<GameObject> _spawnPoint;
    float _baseRespawnTime = kDefaultRespawnTime;
    float _respawnTime = kDefaultRespawnTime;
    // The wait of each cycle, taken from _respawnTime whenever that changes.
    float _spawnInterval = kDefaultRespawnTime;
    Ref<LevelController> _levelController;
    float _spawnRadius = 0.0f;
    Ref<UpgradeableBuilding> _upgradeableBuilding;
    ScopedConnection _upgradedConnection;
    RoutineHandle _schedule;
};

}  // namespace orc::game
