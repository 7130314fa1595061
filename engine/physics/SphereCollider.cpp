/*
 * Keeps a ball's size as a non-negative local radius and turns it into a world sphere on request.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace orc {

SphereCollider::SphereCollider(float radius, Vec3 center) : radius_(std::max(0.0f, radius)) {
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

WorldShape SphereCollider::PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const {
    WorldShape s;
    s.kind = ShapeKind::Sphere;
    s.centre = centre;
    s.rotation = rotation;
    // Absolute values keep mirrored scales positive: radius 0.5 under scale (1, -3, 2) gives 1.5.
    s.radius = radius_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace orc
