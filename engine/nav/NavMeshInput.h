#pragma once

#include <limits>
#include <vector>

#include "engine/nav/NavTypes.h"

namespace orc {

// A flat, axis-aligned piece of walkable ground at `height`.
struct NavGroundRect {
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    float height = 0.0f;
};

// Walkable ground as triangles: three indices into `vertices` per triangle. Either winding is
// accepted; slopes steeper than the agent's limit are not walkable.
struct NavTriangleSoup {
    std::vector<NavVec3> vertices;
    std::vector<int> indices;
};

// Vertical reach of an obstacle. By default it cuts the ground at every height; give a range only
// where ground passes above or below it (a bridge over a rock).
struct NavObstacleSpan {
    float bottom = -std::numeric_limits<float>::infinity();
    float top = std::numeric_limits<float>::infinity();
};

// A box footprint: `center` (x, z used), half sizes along its own axes, turned by `yawRadians` about
// the vertical axis. Positive yaw turns the box's local +X toward -Z (the usual rotation about +Y,
// as in a scene transform). Yaw 0 is an axis-aligned box.
struct NavBoxObstacle {
    NavVec3 center;
    float halfSizeX = 0.5f;
    float halfSizeZ = 0.5f;
    float yawRadians = 0.0f;
    NavObstacleSpan span;
};

// A round footprint (tree, tower, well).
struct NavCircleObstacle {
    NavVec3 center;
    float radius = 0.5f;
    NavObstacleSpan span;
};

// Everything a level hands over at start: the ground the agents may walk on and the footprints
// that are cut out of it. Footprints are widened by the agent radius, so agent centres stay that far
// from them.
struct NavMeshInput {
    std::vector<NavGroundRect> groundRects;
    NavTriangleSoup groundTriangles;
    std::vector<NavBoxObstacle> boxes;
    std::vector<NavCircleObstacle> circles;
};

}  // namespace orc
