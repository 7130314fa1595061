/*
 * One endless coroutine, begun at Start, sweeps a sphere around this object, tells the player
 * units found there to seek battle, and then waits for the next sweep.
 */
#include "game/battle/MainSpawnPointController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/FighterTags.h"
#include "game/battle/UnitMovementControl.h"

namespace orc::game {

void MainSpawnPointController::Start() {
    StartCoroutine(DispatchLoop());
}

Routine MainSpawnPointController::DispatchLoop() {
    for (;;) {
        DispatchUnitsInArea();
        co_await WaitForSeconds(WAVE_LENGTH_SECONDS);
    }
}

void MainSpawnPointController::DispatchUnitsInArea() {
    ++_dispatchCount;
    PhysicsWorld& physics = world().System<PhysicsWorld>();
    // With the default radius of 15 the sphere reaches 20 units. Meeting a unit again on a later
    // sweep does no harm, because GoIntoBattle only sets two flags.
    for (Collider* collider :
         physics.OverlapSphere(transform().Position(), activeRadius + RADIUS_EXTRA_SIZE)) {
        GameObject& object = collider->gameObject();
        if (!object.CompareTag(FighterTags::kPlayerUnit))
            continue;
        if (UnitMovementControl* movement = object.GetComponent<UnitMovementControl>())
            movement->GoIntoBattle();
    }
}

}  // namespace orc::game
