/*
 * Turns ground and obstacle components into the plain rectangles, boxes and circles of a
 * navigation mesh's input, reading each object's position and scale at the time of the call.
 */
#include "engine/nav/NavSceneInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace orc {

namespace {

NavVec3 ToNav(Vec3 v) {
    return {v.x, v.y, v.z};
}

// Turn about the vertical axis, in radians, of the object's forward direction (+Z); positive turns
// +X toward -Z, matching NavBoxObstacle's yaw.
float YawOf(const Transform& transform) {
    // A quarter turn takes right to (0, 0, -1), and atan2(1, 0) gives +pi/2.
    const Vec3 right = transform.Right();
    return std::atan2(-right.z, right.x);
}

}  // namespace

NavGroundRect NavGround::ToRect() const {
    const Vec3 centre = transform().Position();
    const Vec3 scale = transform().LossyScale();
    // The object's turn is ignored; fabs keeps min below max when mirrored: size 10 at scale -2
    // gives half 10.
    const float halfX = 0.5f * std::fabs(sizeX_ * scale.x);
    const float halfZ = 0.5f * std::fabs(sizeZ_ * scale.z);
    return {centre.x - halfX, centre.z - halfZ, centre.x + halfX, centre.z + halfZ, centre.y};
}

void NavObstacle::AddTo(NavMeshInput& input) const {
    const Vec3 scale = transform().LossyScale();
    const NavVec3 centre = ToNav(transform().Position());
    if (shape_ == Shape::Circle) {
        // The larger horizontal scale keeps it a circle: radius 0.5 at scales 1 and 3 becomes 1.5.
        const float s = std::max(std::fabs(scale.x), std::fabs(scale.z));
        input.circles.push_back({centre, radius_ * s, {}});
        return;
    }
    input.boxes.push_back(
        {centre, halfSizeX_ * std::fabs(scale.x), halfSizeZ_ * std::fabs(scale.z), YawOf(transform()), {}});
}

}  // namespace orc
