/*
 * Strikes enemies around a tapped point: one sphere query gathers colliders on the enemies layer,
 * each is traced up to its mob, and mobs able to take damage receive an amount drawn from the
 * army's average attack power.
 */
#include "game/buildings/TapHandler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/CombatController.h"
#include "game/battle/UnitStatisticsManager.h"
#include "game/buildings/KingdomHub.h"

namespace orc::game {

float TapHandler::StrikeDamage() {
    float average = 0.0f;
    if (const GlobalControl* hub = KingdomHub())
        average = UnitStatisticsManager::GetUnitsAverageAttackPower(hub->UnitsBuildings().Buildings());
    const float damage = average * kArmyShare;
    // An average of 40 gives 40 x 0.25 = 10; no hub or a zero average falls back to 5.
    return damage <= 0.0f ? kDamageWithoutArmy : damage;
}

int TapHandler::HandleEnemyTap(Vec3 tapPosition) {
    _hitColliders.fill(nullptr);
    // The result array limits one strike to 25 colliders.
    const int count = _world.System<PhysicsWorld>().OverlapSphere(
        tapPosition, kSphereRadius, LayerMask::Of({kEnemiesLayer}), _hitColliders.data(), kMaxHits);
    const float damage = StrikeDamage();
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        CombatController* mob =
            _hitColliders[static_cast<std::size_t>(i)]->gameObject().GetComponentInParent<CombatController>();
        if (mob == nullptr || !mob->IsAlive() || mob->IsImmuneToSpells())
            continue;
        mob->ReceiveHit(damage);
        ++hits;
    }
    return hits;
}

}  // namespace orc::game
