/*
 * Decides on each fixed step what a fighter does. A dead one is stopped and scheduled for removal;
 * a living one gets its nearest target from the fighter index and attacks it, walks to it or, if
 * it is a mob out of reach of a target, heads back to its camp. InitUnit readies the state for
 * each new use, including the statistics a living fighter needs before it can act. Component
 * lookups are cached, and animator flags are sent only when they change.
 */
#include "game/battle/UnitMovementControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/CombatController.h"
#include "game/battle/FighterIndex.h"
#include "game/battle/FighterTags.h"
#include "game/battle/MobSpawnController.h"
#include "game/battle/RandomPoints.h"
#include "game/battle/UnitStatistics.h"
#include "game/core/GlobalControl.h"

namespace orc::game {

using Stat = Enums::UnitStatTypes;

// Looked up on first use, but not once destruction is requested, so the pointer dropped by
// OnDestroy is not taken up again.
CombatController* UnitMovementControl::Combat() const {
    if (_combat == nullptr && !IsDestroyRequested())
        _combat = gameObject().GetComponent<CombatController>();
    return _combat;
}

void UnitMovementControl::OnDestroy() {
    // The controller points back at this component. The link is cut only if it still names this
    // one, so another component linked since then keeps its place.
    if (_combat != nullptr && _combat->_movement == this)
        _combat->_movement = nullptr;
    _combat = nullptr;
}

FighterIndex& UnitMovementControl::Index() const {
    if (_index == nullptr)
        _index = &world().System<FighterIndex>();
    return *_index;
}

NavMeshAgent* UnitMovementControl::Agent() const {
    // An empty result is not remembered: the search is repeated on the next call until an agent is
    // found.
    if (!_navMesh)
        _navMesh = gameObject().GetComponentInChildren<NavMeshAgent>(true);
    return _navMesh.Get();
}

Animator* UnitMovementControl::Animation() const {
    if (!_animator)
        _animator = gameObject().GetComponentInChildren<Animator>(true);
    return _animator.Get();
}

void UnitMovementControl::InitUnit() {
    CombatController* combat = Combat();
    // A healer looks for player units as its targets, just as a mob does, because those are the
    // ones it heals.
    const bool targetsAllies =
        gameObject().CompareTag(FighterTags::kMob) || (combat != nullptr && combat->IsHealer());
    _enemyType = targetsAllies ? Enums::EnemyType::PlayerUnit : Enums::EnemyType::Mob;
    _stats.reset();
    _currentTarget.Reset();
    _isDeathScheduled = false;
    isSeekingBattle = false;
    isSentToBatte = false;
    // A reused fighter starts standing, as the model does when its object is switched back on.
    SetAnimatorBool(AnimatorFlag::IsDying, false);
    SetAnimatorBool(AnimatorFlag::IsAttacking, false);
    if (NavMeshAgent* agent = Agent()) {
        agent->SetSpeed(GlobalControl::HasInstance() ? GlobalControl::Instance()->BaseUnitSpeed()
                                                     : GlobalControl::kBaseUnitSpeed);
    }
    if (combat != nullptr)
        _stats = combat->SharedStats();
}

// Marks that a walk is under way, which lets the fixed step halt the agent once on arrival instead
// of on every step.
void UnitMovementControl::SetTarget(Vec3 position) {
    _hasDestination = true;
    _lastDestination = position;
    if (NavMeshAgent* agent = Agent())
        agent->SetDestination(position);
    SetAnimatorBool(AnimatorFlag::IsMoving, true);
}

void UnitMovementControl::GoIntoBattle() {
    isSeekingBattle = true;
    isSentToBatte = true;
}

void UnitMovementControl::SetMobSpawnController(MobSpawnController* mobSpawnController) {
    _mobSpawnController = mobSpawnController;
}

bool UnitMovementControl::ShouldBeHealed() const {
    return _stats != nullptr && _stats->IsInjured();
}

void UnitMovementControl::SetAnimatorBool(AnimatorFlag flag, bool value) {
    // Indexed by the flag's number, so the order here must match the order of the enum.
    static constexpr const char* kNames[] = {kIsMoving, kIsAttacking, kIsDying};
    auto& written = _writtenFlags[static_cast<std::size_t>(flag)];
    if (written == static_cast<std::int8_t>(value))
        return;
    // Without an animator nothing is recorded as written, so the next call with the same value
    // tries again.
    if (Animator* animator = Animation()) {
        animator->SetBool(kNames[static_cast<std::size_t>(flag)], value);
        written = static_cast<std::int8_t>(value);
    }
}

void UnitMovementControl::StopAgent() {
    if (NavMeshAgent* agent = Agent()) {
        agent->Stop();
        agent->ResetPath();
    }
}

void UnitMovementControl::UpdateWalkingAnimation() {
    // Only ever turns the walking animation off: nothing to ask the agent once it is off.
    if (_writtenFlags[static_cast<std::size_t>(AnimatorFlag::IsMoving)] == 0)
        return;
    const NavMeshAgent* agent = Agent();
    // A path still being computed does not count as an arrival.
    if (agent == nullptr || agent->PathPending() || agent->RemainingDistance() > agent->StoppingDistance())
        return;
    // Within the stopping distance the walk ends once the path is gone or the agent has come to
    // rest; an agent still moving keeps the animation.
    if (!agent->HasPath() || agent->Velocity() == Vec3::Zero())
        SetAnimatorBool(AnimatorFlag::IsMoving, false);
}

void UnitMovementControl::FixedUpdate() {
    DecideThisStep();
}

// Prefetches are hints that change no result. They come first in the step so that the data may
// already be in the cache when the later checks read it.
void UnitMovementControl::AskForParts() const {
    if (_combat != nullptr) {
        __builtin_prefetch(&_combat->_isAlive);
        __builtin_prefetch(&_combat->_nearestAnswer);
    }
    if (_stats != nullptr)
        __builtin_prefetch(_stats.get());
}

void UnitMovementControl::DecideThisStep() {
    AskForParts();
    UpdateWalkingAnimation();
    CombatController* combat = Combat();
    if (combat == nullptr)
        return;
    // Tested before isActiveInBattle, so a dead fighter is removed even when it is not active in
    // battle.
    if (!combat->IsAlive()) {
        _hasDestination = false;
        StopAgent();
        TriggerDeath();
        return;
    }
    if (!isActiveInBattle || _stats == nullptr)
        return;

    FighterIndex& index = Index();
    const Vec3 position = index.PositionOf(*combat);
    const FighterIndex::Target nearest =
        index.FindNearestTargetFor(*combat, position, _enemyType, combat->IsHealer());
    CombatController* target = nearest.fighter;
    if (target == nullptr) {
        // Only a fighter sent into battle is halted when no target is left; others keep the
        // destination they have.
        if (isSentToBatte) {
            _hasDestination = false;
            StopAgent();
        }
        return;
    }
    _currentTarget = target;
    const Vec3 targetPosition = nearest.position;
    const float distance = nearest.distance;

    if (distance <= _stats->GetCurrentStat(Stat::AttackRange)) {
        if (_hasDestination) {
            StopAgent();
            _hasDestination = false;
        }
        // Height is left out so that the fighter does not tilt toward a higher or lower target.
        // Between unit vectors the squared limit of 1e-6 is a difference of 0.001, or about 0.06
        // degrees; smaller turns are skipped.
        const Vec3 facing =
            Vec3{targetPosition.x - position.x, 0.0f, targetPosition.z - position.z}.Normalized();
        // Turning only when the bearing changed keeps still fighters' poses still (the physics index
        // then has nothing to refresh for them).
        if (facing != Vec3::Zero() && SqrDistance(facing, _facing) > 1e-6f) {
            _facing = facing;
            transform().SetRotation(Quat::LookRotation(facing));
        }
        if (ShouldAttack(*target)) {
            if (Animator* animator = Animation())
                animator->Play(kAttackState, true);
            SetAnimatorBool(AnimatorFlag::IsAttacking, true);
            SetAnimatorBool(AnimatorFlag::IsMoving, false);
            combat->Attack(*target);
            // Asked again after the blow, since the attack may have killed the target or healed it
            // fully.
            if (CheckIfShouldStopAttackCurrentTarget(*target)) {
                SetAnimatorBool(AnimatorFlag::IsAttacking, false);
                _currentTarget.Reset();
            }
        }
        // A fighter in range that cannot strike yet holds its ground instead of walking on.
        return;
    }
    // Once sent into battle, a fighter goes after its target at any distance; otherwise the target
    // must be within the aggro range.
    if (isSeekingBattle || distance <= _stats->GetAggroRange()) {
        SetTarget(targetPosition);
        return;
    }
    ReturnTowardSpawnPoint();
}

void UnitMovementControl::ReturnTowardSpawnPoint() {
    const MobSpawnController* spawn = _mobSpawnController.Get();
    if (spawn == nullptr || !gameObject().CompareTag(FighterTags::kMob))
        return;
    const Vec3 post = spawn->transform().Position();
    // With a spawn radius of 5, a mob 6 units away turns back. The offset covers a square, so the
    // chosen point can lie up to about 7 units from the centre. Once the mob is inside the radius
    // no new point is picked.
    if (Distance(Index().PositionOf(*Combat()), post) <= spawn->SpawnRadius())
        return;
    // A fresh point every step while outside: the mob heads back without picking one spot.
    SetTarget(post + RandomPoints::SquareOffset(spawn->SpawnRadius()));
}

// Searches from the transform's position and leaves _currentTarget as it is, unlike the fixed
// step.
CombatController* UnitMovementControl::FindNearestTarget() const {
    const CombatController* combat = Combat();
    const bool forHealer = combat != nullptr && combat->IsHealer();
    return Index().FindNearest(transform().Position(), _enemyType, forHealer);
}

bool UnitMovementControl::ShouldAttack(const CombatController& target) const {
    const CombatController* combat = Combat();
    if (combat == nullptr || !combat->IsAbleToAttack())
        return false;
    if (combat->IsHealer()) {
        const UnitStatistics* stats = target.Stats();
        return stats != nullptr && stats->IsInjured();
    }
    return target.IsAlive();
}

// The counterpart of the target test in ShouldAttack: a healer is done when the target is no
// longer injured or has no statistics, others when it is dead.
bool UnitMovementControl::CheckIfShouldStopAttackCurrentTarget(const CombatController& target) const {
    const CombatController* combat = Combat();
    if (combat != nullptr && combat->IsHealer()) {
        const UnitStatistics* stats = target.Stats();
        return stats == nullptr || !stats->IsInjured();
    }
    return !target.IsAlive();
}

void UnitMovementControl::TriggerDeath() {
    SetAnimatorBool(AnimatorFlag::IsMoving, false);
    SetAnimatorBool(AnimatorFlag::IsDying, true);
    // A dead fighter gets here on every step, but only the first call starts the removal. InitUnit
    // clears the flag for the next use.
    if (_isDeathScheduled)
        return;
    _isDeathScheduled = true;
    StartCoroutine(RemoveAfterBattle());
}

Routine UnitMovementControl::RemoveAfterBattle() {
    co_await WaitForSeconds(kRemoveAfterBattleInterval);
    // The controller is asked for after the wait, so no pointer to it is held while the coroutine
    // sleeps.
    if (CombatController* combat = Combat())
        combat->ReturnToPool();
}

}  // namespace orc::game
