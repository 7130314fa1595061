/*
 * Turns the coin by a random angle about its own up axis when it starts, then destroys its object
 * after kRemoveCoinInterval.
 */
#include "game/ui/MovingGoldCoin.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/Randomizer.h"

namespace orc::game {

void MovingGoldCoin::Start() {
    StartCoroutine(RemoveCoin());
    Transform& own = transform();
    own.SetRotation(own.Rotation() * Quat::AngleAxis(Randomizer::GetRandomNumber(0.0f, 360.0f), Vec3::Up()));
}

Routine MovingGoldCoin::RemoveCoin() {
    co_await WaitForSeconds(kRemoveCoinInterval);
    world().Destroy(gameObject());
}

}  // namespace orc::game
