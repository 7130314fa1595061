/*
 * Answers walking questions on a finished Detour mesh: nearest point, path, straight ray and
 * random reachable point. The constructor ties a filter and a query to the mesh, then numbers its
 * connected islands. FindPath, Raycast and RandomPointAround first send their start through Snap,
 * which turns a free point into a polygon reference and a point on that polygon; when nothing is
 * in range, they return their own form of failure. The const methods still overwrite the search
 * state inside query_, so calls must not overlap.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>
#include <type_traits>

#include "engine/base/Random.h"

namespace orc {

// References pass between the two types without a cast, out of findNearestPoly and back into
// findPath, and Detour's own type changes width with its 64-bit reference option.
static_assert(std::is_same_v<NavPolyRef, dtPolyRef>, "NavPolyRef must match Detour's polygon reference");

namespace {

constexpr int kMaxPathPolys = 2048;
constexpr int kMaxPathCorners = 512;
constexpr int kRandomPointAttempts = 24;
// Close searches are tried first: nearly every query point lies on or just above the mesh.
constexpr float kCloseSnapReach = 1.0f;

NavVec3 FromArray(const float* v) {
    return {v[0], v[1], v[2]};
}

}  // namespace

void DetourNavMeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

float NavPath::Length() const {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) {
        length += Distance(corners[i - 1], corners[i]);
    }
    return length;
}

NavMesh::NavMesh(DetourNavMeshPtr mesh, float pointSnapDistance)
    : mesh_(std::move(mesh)),
      query_(dtAllocNavMeshQuery()),
      filter_(std::make_unique<dtQueryFilter>()),
      pointSnapDistance_(std::max(0.0f, pointSnapDistance)) {
    filter_->setIncludeFlags(kNavWalkable);
    filter_->setExcludeFlags(0);
    // The cast selects the public const overload of getTile; Detour keeps the non-const one
    // private.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    boundsMin_ = FromArray(tile->header->bmin);
    boundsMax_ = FromArray(tile->header->bmax);
    query_->init(mesh_.get(), SearchNodeCount());
    LabelIslands();
}

// Defined here because the header only forward-declares dtQueryFilter, and unique_ptr needs the
// complete type to delete it. Reverse member order destroys query_ before the mesh it points to.
NavMesh::~NavMesh() = default;

int NavMesh::PolygonCount() const {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    return tile->header->polyCount;
}

// For example, 100 polygons give 512 nodes, 3000 give 3064 and 70000 are held at 65000.
int NavMesh::SearchNodeCount() const {
    // A search may visit every polygon; Detour's node indices are 16 bits wide.
    return std::clamp(PolygonCount() + 64, 512, 65000);
}

// Gives -1 for a polygon outside tile 0 or beyond the island table, so LabelIslands must size the
// table before calling this. A null reference decodes to polygon 0; callers have to rule it out
// first.
int NavMesh::PolyIndex(NavPolyRef poly) const {
    unsigned int salt = 0, tileIndex = 0, polyIndex = 0;
    mesh_->decodePolyId(poly, salt, tileIndex, polyIndex);
    if (tileIndex != 0 || polyIndex >= islandOfPoly_.size()) {
        return -1;
    }
    return static_cast<int>(polyIndex);
}

// Flood fill over the polygon links: each polygon still at -1 starts a new island, and whatever
// can be reached from it gets the same number.
void NavMesh::LabelIslands() {
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    const int count = tile->header->polyCount;
    islandOfPoly_.assign(static_cast<std::size_t>(count), -1);
    std::vector<int> open;
    int island = 0;
    for (int start = 0; start < count; ++start) {
        if (islandOfPoly_[start] >= 0) {
            continue;
        }
        islandOfPoly_[start] = island;
        open.push_back(start);
        while (!open.empty()) {
            const dtPoly& poly = tile->polys[open.back()];
            open.pop_back();
            for (unsigned int link = poly.firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
                const int next = PolyIndex(tile->links[link].ref);
                if (next >= 0 && islandOfPoly_[next] < 0) {
                    // Numbered when pushed rather than when popped, so that a polygon with several
                    // neighbours enters the open list only once.
                    islandOfPoly_[next] = island;
                    open.push_back(next);
                }
            }
        }
        ++island;
    }
}

bool NavMesh::SameIsland(NavPolyRef a, NavPolyRef b) const {
    const int ia = PolyIndex(a);
    const int ib = PolyIndex(b);
    return ia >= 0 && ib >= 0 && islandOfPoly_[ia] == islandOfPoly_[ib];
}

std::optional<NavMesh::Snapped> NavMesh::Snap(NavVec3 point, float maxDistance) const {
    // The negated comparison also turns away a NaN distance, which `maxDistance < 0` would let
    // through.
    if (!IsFinite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        return std::nullopt;
    }
    const float center[3] = {point.x, point.y, point.z};
    // A maxDistance of 5 tries 1 and then 5; a maxDistance of 0.5 tries 0.5 once and leaves at the
    // break below.
    for (const float reach : {std::min(maxDistance, kCloseSnapReach), maxDistance}) {
        const float halfExtents[3] = {reach, reach, reach};
        dtPolyRef poly = 0;
        float nearest[3] = {};
        query_->findNearestPoly(center, halfExtents, filter_.get(), &poly, nearest);
        // The search box reaches further than `reach` in its corners: only a point inside the
        // sphere is certain to be the nearest one.
        if (poly != 0 && Distance(FromArray(nearest), point) <= reach + 1e-4f) {
            return Snapped{poly, FromArray(nearest)};
        }
        if (reach >= maxDistance) {
            break;
        }
    }
    return std::nullopt;
}

std::optional<NavVec3> NavMesh::FindNearestPoint(NavVec3 point, float maxDistance) const {
    if (auto snapped = Snap(point, maxDistance)) {
        return snapped->point;
    }
    return std::nullopt;
}

NavPath NavMesh::FindPath(NavVec3 from, NavVec3 to) const {
    NavPath result;
    const auto start = Snap(from, pointSnapDistance_);
    const auto end = Snap(to, pointSnapDistance_);
    if (!start || !end) {
        return result;
    }
    const float startPos[3] = {start->point.x, start->point.y, start->point.z};
    float endPos[3] = {end->point.x, end->point.y, end->point.z};

    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int polyCount = 0;
    const dtStatus status = query_->findPath(start->poly, end->poly, startPos, endPos, filter_.get(),
                                             polys.data(), &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) {
        return result;
    }
    // When the end cannot be reached, Detour still succeeds and returns the polygons leading to
    // the one it found nearest, so the last polygon tells a complete path from a partial one.
    const bool reachesEnd = polys[polyCount - 1] == end->poly;
    if (!reachesEnd) {
        // A copy, because endPos is also the output: it is moved onto the last polygon reached so
        // that the corners end there.
        const float wanted[3] = {endPos[0], endPos[1], endPos[2]};
        query_->closestPointOnPoly(polys[polyCount - 1], wanted, endPos, nullptr);
    }

    std::vector<float> points(3 * kMaxPathCorners);
    std::vector<unsigned char> flags(kMaxPathCorners);
    std::vector<dtPolyRef> refs(kMaxPathCorners);
    int cornerCount = 0;
    // Pulls the polygon corridor tight. With options 0 it reports corners only where the path
    // turns, not at each polygon edge crossed.
    query_->findStraightPath(startPos, endPos, polys.data(), polyCount, points.data(), flags.data(),
                             refs.data(), &cornerCount, kMaxPathCorners, 0);
    result.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i) {
        result.corners.push_back(FromArray(&points[3 * i]));
    }
    result.status = reachesEnd ? NavPathStatus::Complete : NavPathStatus::Partial;
    if (result.corners.empty()) {
        result.status = NavPathStatus::Failed;
    }
    return result;
}

NavRaycastHit NavMesh::Raycast(NavVec3 from, NavVec3 to) const {
    NavRaycastHit hit;
    const auto start = Snap(from, pointSnapDistance_);
    if (!start || !IsFinite(to)) {
        hit.blocked = true;
        hit.point = from;
        hit.fraction = 0.0f;
        return hit;
    }
    const float startPos[3] = {start->point.x, start->point.y, start->point.z};
    const float endPos[3] = {to.x, to.y, to.z};
    float t = 0.0f;
    float normal[3] = {};
    dtPolyRef visited[64];
    int visitedCount = 0;
    // The visited list is required by the call but not read here; a ray crossing more than 64
    // polygons only cuts that list short.
    query_->raycast(start->poly, startPos, endPos, filter_.get(), &t, normal, visited, &visitedCount, 64);
    // Detour reports FLT_MAX when the ray meets no wall before its end; otherwise t is the
    // fraction travelled.
    if (t >= FLT_MAX * 0.5f || t >= 1.0f) {
        hit.point = to;
        return hit;
    }
    hit.blocked = true;
    hit.fraction = t;
    // Measured from the snapped start, not from `from`: t = 0.25 on an 8 m ray gives a point 2 m
    // along it. The height is interpolated too, not read from the mesh.
    hit.point = start->point + (to - start->point) * t;
    return hit;
}

std::optional<NavVec3> NavMesh::RandomPointAround(NavVec3 center, float radius, RandomSource& random) const {
    const auto origin = Snap(center, pointSnapDistance_);
    if (!origin) {
        return std::nullopt;
    }
    if (!(radius > 0.0f) || !std::isfinite(radius)) {
        return origin->point;
    }
    // Draws are made uniformly in the disc and kept when they fall on ground reachable from the
    // centre. Detour's own circle draw picks a polygon first, which crowds the points into small
    // polygons and may leave the circle.
    const float onMeshReach[3] = {0.01f, std::max(pointSnapDistance_, 0.1f), 0.01f};
    std::optional<NavVec3> fallback;
    for (int attempt = 0; attempt < kRandomPointAttempts; ++attempt) {
        // The square root evens out the density: half the radius encloses a quarter of the area,
        // and a draw of 0.25 gives exactly half the radius.
        const float distance = radius * std::sqrt(random.NextFloatInclusive());
        const float angle = 2.0f * std::numbers::pi_v<float> * random.NextFloatInclusive();
        const NavVec3 sample{center.x + distance * std::cos(angle), origin->point.y,
                             center.z + distance * std::sin(angle)};
        const float samplePos[3] = {sample.x, sample.y, sample.z};
        dtPolyRef poly = 0;
        float nearest[3] = {};
        bool overPoly = false;
        query_->findNearestPoly(samplePos, onMeshReach, filter_.get(), &poly, nearest, &overPoly);
        // overPoly means the sample lies above or below the polygon itself, so nearest differs
        // from it in height only and stays in the disc.
        if (poly != 0 && overPoly && SameIsland(poly, origin->poly)) {
            return FromArray(nearest);
        }
        // Only the first usable near miss is kept. Snapping can push a point outwards, hence the
        // second radius test.
        if (!fallback) {
            const auto nearby = Snap(sample, radius);
            if (nearby && SameIsland(nearby->poly, origin->poly) &&
                HorizontalDistance(nearby->point, center) <= radius) {
                fallback = nearby->point;
            }
        }
    }
    return fallback ? *fallback : origin->point;
}

}  // namespace orc
