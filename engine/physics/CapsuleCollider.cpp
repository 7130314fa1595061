/*
 * Describes a capsule as a segment with a radius: the chosen axis gives the segment's direction
 * and length, the two others its thickness. Changes to radius, height or axis go through
 * ShapeChanged so that a registered collider is placed again.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace orc {

CapsuleCollider::CapsuleCollider(float radius, float height, CapsuleAxis axis, Vec3 center)
    : radius_(std::max(0.0f, radius)), height_(std::max(0.0f, height)), axis_(axis) {
    SetCenter(center);
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = std::max(0.0f, radius);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = std::max(0.0f, height);
    ShapeChanged();
}

void CapsuleCollider::SetAxis(CapsuleAxis axis) {
    axis_ = axis;
    ShapeChanged();
}

WorldShape CapsuleCollider::PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const {
    // Mirrored objects have negative scale factors, which must not make the radius or the length
    // negative.
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    Vec3 localAxis;
    float along = 0;
    float across = 0;
    switch (axis_) {
        case CapsuleAxis::X:
            localAxis = Vec3::Right();
            along = s.x;
            across = std::max(s.y, s.z);
            break;
        case CapsuleAxis::Y:
            localAxis = Vec3::Up();
            along = s.y;
            across = std::max(s.x, s.z);
            break;
        case CapsuleAxis::Z:
            localAxis = Vec3::Forward();
            along = s.z;
            across = std::max(s.x, s.y);
            break;
    }
    WorldShape w;
    w.kind = ShapeKind::Capsule;
    w.centre = centre;
    w.rotation = rotation;
    w.radius = radius_ * across;
    // The caps take one radius off each end: height 2 and radius 0.5 at unit scale leave 1 - 0.5 =
    // 0.5 either side of the centre. At 0 both ends coincide.
    const float halfSegment = std::max(0.0f, height_ * along * 0.5f - w.radius);
    const Vec3 offset = (rotation * localAxis) * halfSegment;
    w.a = centre - offset;
    w.b = centre + offset;
    return w;
}

}  // namespace orc
