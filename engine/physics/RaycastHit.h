#pragma once

#include "engine/core/Math.h"

namespace orc {

class Collider;
class Transform;

// Where a ray met a collider: the world point, the surface normal there and the distance along
// the ray.
struct RaycastHit {
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;
    Collider* collider = nullptr;

    // The hit collider's transform (absent without a collider).
    Transform* transform() const;
};

}  // namespace orc
