#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/nav/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace orc {

class RandomSource;

enum class NavPathStatus {
    Complete,  // reaches the requested end
    Partial,   // the end is not reachable; the path stops at the reachable point nearest to it
    Failed,    // start or end lies too far from the mesh
};

struct NavPath {
    NavPathStatus status = NavPathStatus::Failed;
    // Start, the turning points, end. Empty when the path failed.
    std::vector<NavVec3> corners;

    float Length() const;
};

struct NavRaycastHit {
    bool blocked = false;   // the mesh's edge lies between the two points
    NavVec3 point;          // where the ray left the mesh, or its end when it was not blocked
    float fraction = 1.0f;  // of the way from start to end
};

// Mesh polygon flags. The default query filter only passes polygons with a flag set, so every
// walkable polygon carries `kNavWalkable`.
inline constexpr unsigned short kNavWalkable = 1;

struct DetourNavMeshDeleter {
    void operator()(dtNavMesh* mesh) const;
};
struct DetourQueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
};
using DetourNavMeshPtr = std::unique_ptr<dtNavMesh, DetourNavMeshDeleter>;
using DetourQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter>;

// A built, unchanging navigation mesh and its queries. Made by NavMeshBuilder at level start.
// Queries are for the main thread only (they share one search buffer).
class NavMesh {
public:
    // Adopts a Detour mesh of a single tile whose polygons carry `kNavWalkable`.
    NavMesh(DetourNavMeshPtr mesh, float pointSnapDistance);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The point of the mesh nearest to `point` within `maxDistance`, if there is one.
    std::optional<NavVec3> FindNearestPoint(NavVec3 point, float maxDistance) const;
    std::optional<NavVec3> FindNearestPoint(NavVec3 point) const {
        return FindNearestPoint(point, pointSnapDistance_);
    }

    // Shortest path along the mesh; both ends are first moved onto the mesh.
    NavPath FindPath(NavVec3 from, NavVec3 to) const;

    // Walks a straight line along the mesh surface (in the ground plane) from `from` toward `to`.
    NavRaycastHit Raycast(NavVec3 from, NavVec3 to) const;
    bool IsVisible(NavVec3 from, NavVec3 to) const { return !Raycast(from, to).blocked; }

    // A uniformly drawn point of the mesh within `radius` (in the ground plane) of `center` and
    // reachable from it. Falls back to the point nearest to a draw, and finally to `center` moved
    // onto the mesh, when the disc is mostly blocked. Empty when `center` is too far from the mesh.
    std::optional<NavVec3> RandomPointAround(NavVec3 center, float radius, RandomSource& random) const;

    int PolygonCount() const;
    NavVec3 BoundsMin() const { return boundsMin_; }
    NavVec3 BoundsMax() const { return boundsMax_; }
    float PointSnapDistance() const { return pointSnapDistance_; }

private:
    friend class NavCrowd;

    struct Snapped {
        NavPolyRef poly = 0;
        NavVec3 point;
    };
    // Nearest polygon and point within `maxDistance`; a cheap close search first, the wide one only
    // when that finds nothing.
    std::optional<Snapped> Snap(NavVec3 point, float maxDistance) const;
    // Polygons with the same island number are connected by walkable ground.
    bool SameIsland(NavPolyRef a, NavPolyRef b) const;
    void LabelIslands();
    int PolyIndex(NavPolyRef poly) const;

    dtNavMesh& Detour() const { return *mesh_; }
    const dtQueryFilter& Filter() const { return *filter_; }
    int SearchNodeCount() const;

    DetourNavMeshPtr mesh_;
    DetourQueryPtr query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<int> islandOfPoly_;
    NavVec3 boundsMin_;
    NavVec3 boundsMax_;
    float pointSnapDistance_ = 5.0f;
};

}  // namespace orc
