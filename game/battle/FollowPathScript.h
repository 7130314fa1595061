#pragma once

#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"

namespace orc::game {

// Moves a decorative object (a drop's visual, a resource animation) along an authored path at its
// speed (5 units per second unless authored), under the path's end-of-path rule; ResetPath()
// starts it over.
class FollowPathScript : public PathFollower {
public:
    using PathFollower::PathFollower;
};

}  // namespace orc::game
