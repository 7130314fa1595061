#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Signal.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/battle/PooledObject.h"
#include "game/battle/UnitStatistics.h"
#include "game/core/Enums.h"

namespace orc {
class AudioSource;
class Camera;
class NavMeshAgent;
class ParticleEffect;
}  // namespace orc

namespace orc::game {

class FighterIndex;
class HealthBarScript;
class MobSpawnController;
class UnitMovementControl;
class UpgradeableBuilding;

// The fighter itself, player unit or mob: taken from a pool and initialised, it holds the stat block,
// deals and receives damage, dies, and rolls what a dying mob leaves behind. Its movement partner
// (UnitMovementControl) decides when it attacks; the kinds below decide what an attack does.
class CombatController : public PooledObject {
public:
    using DeathHandler = std::function<void(CombatController&)>;

    // --- Authored on the template ------------------------------------------------------------
    void SetIsPlayerUnit(bool isPlayerUnit) { _isPlayerUnit = isPlayerUnit; }
    void SetUnitName(Enums::UnitNames unitName) { _unitName = unitName; }
    void SetEnemyUnitName(Enums::EnemyUnitNames enemyUnitName) { _enemyUnitName = enemyUnitName; }
    void SetHealEffect(ParticleEffect* effect);
    void SetMobDropTemplate(TemplateRef dropTemplate) { _mobDropTemplate = std::move(dropTemplate); }
    bool IsPlayerUnit() const { return _isPlayerUnit; }
    Enums::EnemyUnitNames EnemyUnitName() const { return _enemyUnitName; }
    const TemplateRef& MobDropTemplate() const { return _mobDropTemplate; }

    // --- Initialisation ----------------------------------------------------------------------
    // As a player unit produced by `building`: placed at `spawnPosition`, walking to `regroupPosition`.
    void IniUnit(Vec3 spawnPosition, Vec3 regroupPosition, const UpgradeableBuilding* building);
    // As a mob of `mobSpawnController`'s wave; `onDie` is told of its death.
    void InitMob(Vec3 spawnPosition, Quat rotation, bool isImmuneToSpells, float spawnPointStrength,
                 float statsModifcator, Vec3 scale, MobSpawnController* mobSpawnController,
                 DeathHandler onDie);

    // --- Fighting ------------------------------------------------------------------------------
    virtual void Attack(CombatController& target);
    void ReceiveHit(float attackPower);
    void Heal(float amount);
    // Regains a fraction of the maximum health, only while alive.
    void RegenerateHP(float amountPercent);

    UnitStatistics* Stats() const { return _stats.get(); }
    const std::shared_ptr<UnitStatistics>& SharedStats() const { return _stats; }
    bool IsAbleToAttack() const { return _isAbleToAttack; }
    bool IsAlive() const { return _isAlive; }
    bool IsImmuneToSpells() const { return _isImmuneToSpells; }
    void SetIsImmuneToSpells(bool immune) { _isImmuneToSpells = immune; }
    bool IsHealer() const { return _isPlayerUnit && _unitName == Enums::UnitNames::Priest; }
    Enums::UnitNames UnitName() const { return _unitName; }
    class UnitMovementControl* UnitMovementControl() const;
    NavMeshAgent* MeshAgent() const;
    HealthBarScript* HealthBar() const;

    // Told of this fighter's death. A handler of an owner that already has one here is not added
    // again; handlers stay for the fighter's whole life and are skipped once their owner is gone.
    void AddDeathHandler(const Component& owner, DeathHandler handler);
    std::size_t DeathHandlerCount() const { return _onUnitDie.size(); }

    // Current Strength: the damage of one attack, or the health one heal restores.
    float GetStrength() const;

protected:
    // The creation hook: finds the fighter's parts and listens for the advertisement bonus.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void AttackSpecialEffect(GameObject& target);
    virtual void LoadAdditionalResources() {}

    // What follows every attack: the attack interval, the attacker's experience, the attack sound
    // and the kind's visual effect.
    void AttackCurrentEnemy(CombatController& target);

    // The drop roll of a dying mob: resource drops, then the item and card chest rolls.
    void RandomizeDrop();
    int GetDropAmount(Enums::ResourceType dropType) const;
    void CreateNewMobDrop(Enums::ResourceType resourceType, int amount);

    // True when the fighter stands inside the main camera's view.
    bool IsVisibleOnScreen() const;

private:
    friend class FighterIndex;
    friend class UnitMovementControl;
    struct DeathListener {
        Ref<const Component> owner;
        DeathHandler handler;
    };

    void OnDie();
    void SetFighterTag(const char* tag);
    void RefreshUnitStats();
    Routine ResetAttackAfter(float seconds);
    FighterIndex* Index() const;

    // What every fighter's decision reads of this one on every step (life, side, the index's
    // bookkeeping) comes first and together: a battle's fighters lie scattered over the heap, and
    // each further cache line read per fighter and step is another wait for memory.
    bool _isAlive = true;
    bool _isAbleToAttack = true;
    bool _isPlayerUnit = false;
    Enums::UnitNames _unitName = Enums::UnitNames::Archer;
    // The fighter index's bookkeeping: place in its list, and where its sampled entry is.
    int _fighterIndexSlot = -1;
    std::uint64_t _sampleSerial = 0;
    std::uint32_t _sampleIndex = 0;
    bool _sampledAsPlayer = false;
    // The index's last nearest-target answer to this fighter, kept while the searched group's version
    // stands (0: none kept).
    struct NearestAnswer {
        std::uint64_t version = 0;
        Vec3 from{};
        CombatController* fighter = nullptr;
        Vec3 position{};
        float distance = 0;
    };
    NearestAnswer _nearestAnswer;

    Enums::EnemyUnitNames _enemyUnitName = Enums::EnemyUnitNames::OrcArcher;
    Ref<ParticleEffect> _healEffect;
    TemplateRef _mobDropTemplate;

    std::shared_ptr<UnitStatistics> _stats;
    bool _isImmuneToSpells = false;
    std::vector<DeathListener> _onUnitDie;

    // The fighter's parts, found when first needed.
    mutable Ref<NavMeshAgent> _meshAgent;
    mutable Ref<HealthBarScript> _healthBar;
    Ref<AudioSource> _audioSource;  // the attack sound; fighters without one attack silently
    // The movement partner on the same object, found when first asked for (a partner added after
    // this component is found too). Read on every step by everyone, so a plain pointer; each partner
    // clears the other's when it goes.
    mutable class UnitMovementControl* _movement = nullptr;
    Ref<Camera> _cam;
    ScopedConnection _adBonusChanged;
    mutable FighterIndex* _index = nullptr;
};

}  // namespace orc::game
