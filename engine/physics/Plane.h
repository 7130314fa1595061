#pragma once

#include <cmath>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"

namespace orc {

// The points p with Dot(normal, p) + distance == 0; `normal` is unit length and points to the
// positive side.
struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;

    Plane() = default;
    Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.Normalized()), distance(-Dot(normal, inPoint)) {}
    Plane(Vec3 inNormal, float inDistance) : normal(inNormal.Normalized()), distance(inDistance) {}
    // Through three points, with the normal along Cross(b - a, c - a).
    static Plane FromPoints(Vec3 a, Vec3 b, Vec3 c) { return Plane(Cross(b - a, c - a), a); }

    float GetDistanceToPoint(Vec3 p) const { return Dot(normal, p) + distance; }
    bool GetSide(Vec3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    Vec3 ClosestPointOnPlane(Vec3 p) const { return p - normal * GetDistanceToPoint(p); }

    // True when the ray meets the plane ahead of its origin; `enter` is then the distance along the
    // ray. A ray parallel to the plane gives false and 0; a plane behind the origin gives false and
    // the (negative) distance, so callers that want the line's crossing still have it.
    bool Raycast(const Ray& ray, float& enter) const {
        const float along = Dot(ray.direction, normal);
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = -GetDistanceToPoint(ray.origin) / along;
        return enter > 0.0f;
    }
};

}  // namespace orc
