/*
 * Turns a box's edge lengths into a world shape, keeping the edges from going negative.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

namespace orc {
namespace {
Vec3 NonNegative(Vec3 v) {
    return {std::max(0.0f, v.x), std::max(0.0f, v.y), std::max(0.0f, v.z)};
}
}  // namespace

BoxCollider::BoxCollider(Vec3 size, Vec3 center) : size_(NonNegative(size)) {
    SetCenter(center);
}

void BoxCollider::SetSize(Vec3 size) {
    size_ = NonNegative(size);
    ShapeChanged();
}

WorldShape BoxCollider::PlaceShape(Vec3 centre, Quat rotation, Vec3 scale) const {
    WorldShape s;
    s.kind = ShapeKind::Box;
    s.centre = centre;
    s.rotation = rotation;
    // Absolute scale keeps the extents of a mirrored object positive: edge 2 under scale -3 gives
    // a half extent of 3.
    s.halfExtents = Scale(size_ * 0.5f, {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return s;
}

}  // namespace orc
