/*
 * Gives archer, mage and healer their own form of attack on top of the common fighter. The archer
 * keeps the base attack and adds an arrow for show, the mage strikes an area, and the healer
 * restores health. Whichever way the effect on the target is dealt, the attack ends in
 * AttackCurrentEnemy, which starts the pause and calls the kind's AttackSpecialEffect. The timed
 * visuals run as coroutines and change no health.
 */
#include "game/battle/CombatKinds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/BattleEffects.h"
#include "game/battle/FighterTags.h"
#include "game/battle/ObjectPool.h"

namespace orc::game {

// --- Archer ---------------------------------------------------------------------------------

void ArcherCombatController::LoadAdditionalResources() {
    _projectile = TemplateRef{kArrowResource};
}

void ArcherCombatController::AttackSpecialEffect(GameObject& target) {
    Arrow* arrow = GetPooledInstance<Arrow>(_projectile, true);
    if (arrow == nullptr)
        return;
    const Vec3 position = transform().Position();
    // An agent 1.8 high gives a y of 0.9; a soldier without an agent counts as 2.0 high and gives
    // 1.0.
    const float height = MeshAgent() != nullptr ? MeshAgent()->Height() : 2.0f;
    // Half the agent's height as an absolute height: the bow is held at the soldier's chest.
    arrow->SetTarget({position.x, height / 2.0f, position.z}, target);
}

// --- Mage -----------------------------------------------------------------------------------

void MageCombatController::SetChargeEffect(ParticleEffect* effect) {
    _chargeEffect = effect;
}

// Replaces the base attack, so the target is hit through the overlap like its neighbours. Each
// living mob found takes the full Strength, with no falloff towards the edge.
void MageCombatController::Attack(CombatController& target) {
    _hits.fill(nullptr);
    const int count = world().System<PhysicsWorld>().OverlapSphere(
        target.transform().Position(), _areaAttackRadius, FighterTags::kMobLayerMask, _hits.data(), kMaxHits);
    const float strength = GetStrength();
    for (int i = 0; i < count; ++i) {
        // The collider may sit on a child object, so the fighter is looked for upwards from it.
        CombatController* hit =
            _hits[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<CombatController>();
        if (hit != nullptr && hit->IsAlive())
            hit->ReceiveHit(strength);
    }
    AttackCurrentEnemy(target);
}

void MageCombatController::AttackSpecialEffect(GameObject& target) {
    StartCoroutine(ChargeAndExplode(&target, target.transform().Position()));
}

// Holds the target through a Ref because it can be destroyed during the wait; a plain pointer
// would then dangle.
Routine MageCombatController::ChargeAndExplode(Ref<GameObject> target, Vec3 lastKnownPosition) {
    if (ParticleEffect* charge = _chargeEffect.Get())
        charge->Play();
    co_await WaitForSeconds(0.9f);
    // Where the target stands now; a target gone meanwhile leaves the blast where it was last seen.
    const Vec3 at = target ? target->transform().Position() : lastKnownPosition;
    if (!_magicExplosionTemplate.IsNull()) {
        if (auto* explosion = GetPooledInstance<MagicExplosion>(_magicExplosionTemplate, true)) {
            explosion->ShowEffect(at);
        }
    }
    // Together with the first wait the charge glows for one second, and the blast appears at 0.9.
    co_await WaitForSeconds(0.1f);
    if (ParticleEffect* charge = _chargeEffect.Get())
        charge->Stop();
}

// --- Healer ---------------------------------------------------------------------------------

void HealerController::SetChargeEffect(ParticleEffect* effect) {
    _chargeEffect = effect;
}

// Does not call the base attack, which would damage the ally. The pause, experience and sound are
// the same as for a blow.
void HealerController::Attack(CombatController& target) {
    target.Heal(GetStrength());
    AttackCurrentEnemy(target);
}

void HealerController::AttackSpecialEffect(GameObject& /*target*/) {
    StartCoroutine(Glow());
}

Routine HealerController::Glow() {
    if (ParticleEffect* charge = _chargeEffect.Get())
        charge->Play();
    co_await WaitForSeconds(kGlowSeconds);
    // Fetched again after the wait, since the effect may be gone by then.
    if (ParticleEffect* charge = _chargeEffect.Get())
        charge->Stop();
}

}  // namespace orc::game
