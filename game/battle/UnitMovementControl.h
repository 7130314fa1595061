#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/Enums.h"

namespace orc {
class Animator;
class NavMeshAgent;
}  // namespace orc

namespace orc::game {

class CombatController;
class FighterIndex;
class MobSpawnController;
class UnitStatistics;

// Decides, on every fixed step, whether its fighter walks, chases, attacks, returns to its post or
// dies. Sits beside the fighter's CombatController.
class UnitMovementControl : public Component {
public:
    friend class CombatController;
    static constexpr float kRemoveAfterBattleInterval = 5.0f;

    // Animation parameters.
    static constexpr const char* kIsMoving = "isMoving";
    static constexpr const char* kAttackState = "Attack";
    static constexpr const char* kIsAttacking = "isAttacking";
    static constexpr const char* kIsDying = "isDying";

    // The fighter looks for targets at all (authored).
    bool IsActiveInBattle() const { return isActiveInBattle; }
    void SetIsActiveInBattle(bool active) { isActiveInBattle = active; }
    // Chases the nearest target at any distance.
    bool IsSeekingBattle() const { return isSeekingBattle; }
    // Has been dispatched: when no target is left it stops where it is.
    bool IsSentToBattle() const { return isSentToBatte; }
    bool HasDestination() const { return _hasDestination; }
    // The point the fighter was last sent to.
    Vec3 LastDestination() const { return _lastDestination; }
    CombatController* CurrentTarget() const { return _currentTarget.Get(); }
    MobSpawnController* SpawnController() const { return _mobSpawnController.Get(); }

    // Called by the combat component after it set the stat block.
    void InitUnit();
    void SetTarget(Vec3 position);
    void GoIntoBattle();
    void SetMobSpawnController(MobSpawnController* mobSpawnController);
    // The fighter has lost health.
    bool ShouldBeHealed() const;
    void TriggerDeath();

    // The target the fighter would choose now (used by the step; exposed for tests and tools).
    CombatController* FindNearestTarget() const;
    // One fixed step's decision: walk, chase, attack, return or die. FixedUpdate runs it; benchmarks
    // time it alone.
    void DecideThisStep();

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    // A decision reads the fighter's agent, its combat part and its stat block, each elsewhere on
    // the heap and seldom still in the processor's cache in a big battle: asking for the latter two
    // before the agent is read overlaps the three waits for memory instead of taking them in turn.
    void AskForParts() const;
    bool ShouldAttack(const CombatController& target) const;
    bool CheckIfShouldStopAttackCurrentTarget(const CombatController& target) const;
    void StopAgent();
    void UpdateWalkingAnimation();
    void ReturnTowardSpawnPoint();
    enum class AnimatorFlag : std::uint8_t { IsMoving, IsAttacking, IsDying, Count };
    // Writes the parameter when it changes: the fighters' flags are mostly the same from step to step.
    void SetAnimatorBool(AnimatorFlag flag, bool value);
    Routine RemoveAfterBattle();
    CombatController* Combat() const;
    FighterIndex& Index() const;
    NavMeshAgent* Agent() const;
    Animator* Animation() const;

    // What every step reads comes first, next to the frame loop's flags: the partners, then the
    // state of the decision.
    // The combat partner on the same object (see CombatController::_movement).
    mutable CombatController* _combat = nullptr;
    std::shared_ptr<UnitStatistics> _stats;
    // The fighter's parts, found when first needed.
    mutable Ref<NavMeshAgent> _navMesh;
    mutable FighterIndex* _index = nullptr;  // systems outlive the world's components
    // What this controller last wrote to each flag: -1 not yet, else 0 or 1.
    std::array<std::int8_t, static_cast<std::size_t>(AnimatorFlag::Count)> _writtenFlags{-1, -1, -1};
    bool isActiveInBattle = true;
    bool isSeekingBattle = true;
    bool isSentToBatte = false;
    bool _hasDestination = false;
    bool _isDeathScheduled = false;
    Enums::EnemyType _enemyType = Enums::EnemyType::Mob;
    Vec3 _lastDestination{};
    Ref<CombatController> _currentTarget;
    Vec3 _facing{};  // the bearing last turned to while attacking
    mutable Ref<Animator> _animator;
    Ref<MobSpawnController> _mobSpawnController;
};

}  // namespace orc::game
