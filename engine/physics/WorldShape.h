#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace orc {

// Axis-aligned box in world space.
struct Aabb {
    Vec3 min{};
    Vec3 max{};

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool IsFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
    static Aabb Around(Vec3 centre, Vec3 halfExtents) { return {centre - halfExtents, centre + halfExtents}; }
};

enum class ShapeKind { Sphere, Box, Capsule };

// A collider's shape placed in the world: what the queries test against.
//   Sphere:  centre, radius
//   Box:     centre, rotation, halfExtents (an oriented box)
//   Capsule: the segment a..b swept by radius
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 centre{};
    Quat rotation{};
    Vec3 halfExtents{};
    float radius = 0;
    Vec3 a{};
    Vec3 b{};

    Aabb Bounds() const;
    // Touching counts as overlapping.
    bool OverlapsSphere(Vec3 sphereCentre, float sphereRadius) const;
    // First entry of the ray into the shape within maxDistance. A ray that starts inside the
    // shape does not hit it, so a query from inside a soldier still finds what lies beyond.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vec3& normal) const;
};

// Closest point to p on the segment a..b.
Vec3 ClosestPointOnSegment(Vec3 p, Vec3 a, Vec3 b);

}  // namespace orc
