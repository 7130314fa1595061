/*
 * Answers footprint and camp questions on the authored layout; heights are ignored and edges count
 * as inside.
 */
#include "game/battle/LevelLayout.h"

#include <cmath>

namespace orc::game {

bool GroundRectLayout::Contains(Vec3 point) const {
    return std::fabs(point.x - center.x) <= sizeX / 2 && std::fabs(point.z - center.z) <= sizeZ / 2;
}

bool ObstacleLayout::Covers(Vec3 point) const {
    const float dx = point.x - position.x;
    const float dz = point.z - position.z;
    if (shape == Shape::Circle)
        return dx * dx + dz * dz <= radius * radius;
    // Into the box's own axes: the inverse of its turn about +Y.
    const float yaw = yawDegrees * 3.14159265358979f / 180.0f;
    // At a yaw of 90 a point 2 along +X becomes localX 0, localZ 2, so it is tested against
    // halfSizeZ.
    const float localX = dx * std::cos(yaw) - dz * std::sin(yaw);
    const float localZ = dx * std::sin(yaw) + dz * std::cos(yaw);
    return std::fabs(localX) <= halfSizeX && std::fabs(localZ) <= halfSizeZ;
}

const CampLayout* LevelLayout::VictoryCamp() const {
    for (const CampLayout& camp : camps) {
        if (camp.decidesVictory)
            return &camp;
    }
    // Null when no camp is marked; otherwise the first marked one was returned.
    return nullptr;
}

}  // namespace orc::game
