#pragma once

#include "engine/core/Math.h"

namespace orc {

// A half-line from `origin`. The direction is stored at unit length so that distances along the
// ray are world distances; a zero direction gives a ray that meets nothing.
struct Ray {
    Vec3 origin{};
    Vec3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vec3 from, Vec3 towards) : origin(from), direction(towards.Normalized()) {}

    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace orc
