/*
 * Advances a distance by speed and game time each frame, then asks the path for the matching world
 * point and, if wanted, the facing.
 */
#include "engine/path/PathFollower.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"

namespace orc {

void PathFollower::Update() {
    PathCreator* path = path_.Get();
    if (path == nullptr || path->IsDestroyRequested() || path->gameObject().IsDestroyRequested())
        return;
    // Kept unwrapped; the end-of-path rule is applied inside the path's queries.
    distanceTravelled_ += speed_ * world().time().deltaTime;
    transform().SetPosition(path->PointAtDistance(distanceTravelled_, endOfPath_));
    if (orient_) {
        const Vec3 direction =
            path->DirectionAtDistance(distanceTravelled_, endOfPath_) * (speed_ < 0 ? -1.0f : 1.0f);
        transform().SetRotation(Quat::LookRotation(direction));
    }
}

}  // namespace orc
