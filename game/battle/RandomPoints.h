#pragma once

#include "engine/core/Math.h"

namespace orc::game {

// Random placements on the ground, drawn through the game's Randomizer.
struct RandomPoints {
    // A point uniformly distributed inside the circle of radius 1.
    static Vec2 InsideUnitCircle();
    // (radius x x1, 0, radius x x2), where x1 and x2 are the x-coordinates of two separate points
    // inside the unit circle: an offset in the square of side 2 x radius, denser toward the centre.
    static Vec3 SquareOffset(float radius);
};

}  // namespace orc::game
