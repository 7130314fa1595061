#include "game/battle/RandomPoints.h"

#include "game/core/Randomizer.h"

namespace orc::game {

Vec2 RandomPoints::InsideUnitCircle() {
    // Rejection from the enclosing square keeps the distribution uniform over the disc.
    for (;;) {
        const float x = Randomizer::GetRandomNumber(-1.0f, 1.0f);
        const float y = Randomizer::GetRandomNumber(-1.0f, 1.0f);
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
}

Vec3 RandomPoints::SquareOffset(float radius) {
    const float x1 = InsideUnitCircle().x;
    const float x2 = InsideUnitCircle().x;
    return {radius * x1, 0.0f, radius * x2};
}

}  // namespace orc::game
