/*
 * Turns ground shapes and obstacles into a navigation mesh of one tile. Build checks the settings,
 * gathers the ground into a triangle list, voxelises it with Recast, cuts and widens the
 * obstacles, and reduces what remains to polygons with height detail. Detour packs these into a
 * byte block, from which FromTileData sets up the NavMesh; the same function accepts a block kept
 * from an earlier build. Each step needs the output of the one before, and a failed step ends the
 * build through Fail, which keeps the statistics gathered so far.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/detail/NavText.h"

namespace orc {
namespace {

// Beyond this a single tile gets slow to build and heavy in memory.
constexpr int kMaxGridSide = 4096;
// 8,388,608 cells, which is reached before both sides are at their limit: 4096 x 2048 just fits,
// 4096 x 4096 does not.
constexpr long long kMaxGridCells = 8LL * 1024 * 1024;

// Recast objects must go back through their own free functions. With these deleters, the early
// returns in Build release whatever has been allocated by then.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Keeps Recast's own explanation of a failed step for the error text.
class RecastContext : public rcContext {
public:
    // Passing true switches logging on; otherwise rcContext would drop the messages before doLog
    // sees them.
    RecastContext() : rcContext(true) {}
    const std::string& LastError() const { return lastError_; }

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        // A later error replaces an earlier one, so the text belongs to the most recent failure.
        // Warnings and progress messages are ignored.
        if (category == RC_LOG_ERROR) {
            lastError_.assign(message, static_cast<std::size_t>(std::max(0, length)));
        }
    }

private:
    std::string lastError_;
};

bool Finite(float v) {
    return std::isfinite(v);
}

// Returns the first problem found, or nothing when the settings can be used. It runs before any
// division by a cell size.
std::optional<std::string> CheckSettings(const NavMeshBuildSettings& s) {
    auto positive = [](const char* name, float v) -> std::optional<std::string> {
        // The finite test comes first because NaN would pass `v <= 0`.
        if (!Finite(v) || v <= 0.0f) {
            return nav_detail::Printf("%s must be a positive number (got %g)", name, v);
        }
        return std::nullopt;
    };
    auto notNegative = [](const char* name, float v) -> std::optional<std::string> {
        if (!Finite(v) || v < 0.0f) {
            return nav_detail::Printf("%s must be zero or more (got %g)", name, v);
        }
        return std::nullopt;
    };
    for (auto check :
         {positive("cellSize", s.cellSize), positive("cellHeight", s.cellHeight),
          positive("agentHeight", s.agentHeight), notNegative("agentRadius", s.agentRadius),
          notNegative("agentMaxClimb", s.agentMaxClimb), notNegative("edgeMaxLength", s.edgeMaxLength),
          notNegative("edgeMaxError", s.edgeMaxError),
          notNegative("detailSampleDistance", s.detailSampleDistance),
          notNegative("detailSampleMaxError", s.detailSampleMaxError),
          notNegative("pointSnapDistance", s.pointSnapDistance)}) {
        if (check) {
            return check;
        }
    }
    // 90 degrees is excluded: the slope limit is compared through its cosine, which would reach
    // zero there.
    if (!Finite(s.agentMaxSlopeDegrees) || s.agentMaxSlopeDegrees < 0.0f || s.agentMaxSlopeDegrees >= 90.0f) {
        return nav_detail::Printf("agentMaxSlopeDegrees must lie in [0, 90) (got %g)",
                                  s.agentMaxSlopeDegrees);
    }
    if (s.maxVertsPerPolygon < 3 || s.maxVertsPerPolygon > DT_VERTS_PER_POLYGON) {
        return nav_detail::Printf("maxVertsPerPolygon must lie in [3, %d] (got %d)", DT_VERTS_PER_POLYGON,
                                  s.maxVertsPerPolygon);
    }
    if (s.regionMinCells < 0 || s.regionMergeCells < 0) {
        return nav_detail::Printf("regionMinCells and regionMergeCells must be zero or more (got %d and %d)",
                                  s.regionMinCells, s.regionMergeCells);
    }
    // Uses the same rounding as walkableHeight in Build. With cellHeight 0.2, a height of 0.5
    // rounds up to 3 cells and passes, while 0.3 gives 2 and is refused.
    if (std::ceil(s.agentHeight / s.cellHeight) < 3.0f) {
        return nav_detail::Printf(
            "agentHeight must be at least three cell heights (got %g with cellHeight %g)", s.agentHeight,
            s.cellHeight);
    }
    return std::nullopt;
}

// The walkable ground as one triangle list, every triangle facing up.
struct GroundTriangles {
    std::vector<float> vertices;
    std::vector<int> triangles;
    // Counts rejected rectangles and triangles, plus one if the index list has a trailing
    // remainder.
    int skipped = 0;

    int VertexCount() const { return static_cast<int>(vertices.size() / 3); }
    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    // Returns the index of the new vertex, for use in `triangles`.
    int AddVertex(NavVec3 v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        return VertexCount() - 1;
    }
};

GroundTriangles CollectGround(const NavMeshInput& input) {
    GroundTriangles ground;
    for (std::size_t i = 0; i < input.groundRects.size(); ++i) {
        const NavGroundRect& r = input.groundRects[i];
        // The negated comparisons also refuse rectangles of zero width or depth, which have no
        // area to walk on.
        if (!Finite(r.minX) || !Finite(r.minZ) || !Finite(r.maxX) || !Finite(r.maxZ) || !Finite(r.height) ||
            !(r.minX < r.maxX) || !(r.minZ < r.maxZ)) {
            Log::Warning(
                nav_detail::Printf("Navigation ground rectangle %zu skipped: it needs finite bounds with min "
                                   "below max (x %g..%g, z %g..%g, height %g)",
                                   i, r.minX, r.maxX, r.minZ, r.maxZ, r.height));
            ++ground.skipped;
            continue;
        }
        const int a = ground.AddVertex({r.minX, r.height, r.minZ});
        const int b = ground.AddVertex({r.minX, r.height, r.maxZ});
        const int c = ground.AddVertex({r.maxX, r.height, r.maxZ});
        const int d = ground.AddVertex({r.maxX, r.height, r.minZ});
        // Both triangles are wound to face up. For a unit square, a-b-c gives normalY = 1 * 1 - 0
        // * 1 = 1 by the formula used for the soup below. Facing down, they would fail the slope
        // test and count as unwalkable.
        ground.triangles.insert(ground.triangles.end(), {a, b, c, a, c, d});
    }

    const NavTriangleSoup& soup = input.groundTriangles;
    // Seven indices make two triangles with one left over; the loop below stops at t = 6 because t
    // + 2 must stay below the size.
    if (soup.indices.size() % 3 != 0) {
        Log::Warning(
            nav_detail::Printf("Navigation ground triangles: %zu trailing indices ignored (the count must "
                               "be a multiple of three)",
                               soup.indices.size() % 3));
        ++ground.skipped;
    }
    // Soup indices count from the soup's own first vertex. After two rectangles the list already
    // holds 8 vertices, so soup index 0 becomes 8.
    const int base = ground.VertexCount();
    for (const NavVec3& v : soup.vertices) {
        ground.AddVertex(v);
    }
    const int vertexCount = static_cast<int>(soup.vertices.size());
    int badTriangles = 0;
    for (std::size_t t = 0; t + 2 < soup.indices.size(); t += 3) {
        int idx[3] = {soup.indices[t], soup.indices[t + 1], soup.indices[t + 2]};
        bool valid = true;
        for (int k : idx) {
            // The order matters: && stops at a bad index before it is used to look up the vertex.
            valid =
                valid && k >= 0 && k < vertexCount && IsFinite(soup.vertices[static_cast<std::size_t>(k)]);
        }
        if (!valid) {
            ++badTriangles;
            continue;
        }
        const NavVec3 e0 = soup.vertices[idx[1]] - soup.vertices[idx[0]];
        const NavVec3 e1 = soup.vertices[idx[2]] - soup.vertices[idx[0]];
        // The vertical part of the cross product e0 x e1. For (0,0,0), (1,0,0), (0,0,1) it is 0 *
        // 0 - 1 * 1 = -1, so the last two corners are swapped and the triangle faces up. Callers
        // may therefore supply either winding.
        const float normalY = e0.z * e1.x - e0.x * e1.z;
        if (normalY < 0.0f) {
            std::swap(idx[1], idx[2]);
        }
        ground.triangles.insert(ground.triangles.end(), {base + idx[0], base + idx[1], base + idx[2]});
    }
    if (badTriangles > 0) {
        Log::Warning(
            nav_detail::Printf("Navigation ground triangles: %d triangles skipped (index out of range or "
                               "vertex not finite)",
                               badTriangles));
        ground.skipped += badTriangles;
    }
    return ground;
}

struct HeightRange {
    float bottom;
    float top;
};

// An obstacle's vertical reach clamped to the field, so unbounded spans stay finite.
std::optional<HeightRange> ClampSpan(const NavObstacleSpan& span, const rcCompactHeightfield& chf) {
    // The margin of 1 beyond the field keeps surfaces right at its lower or upper limit inside a
    // span that covers them.
    const float bottom = std::max(span.bottom, chf.bmin[1] - 1.0f);
    const float top = std::min(span.top, chf.bmax[1] + 1.0f);
    // A span wholly above or below the field ends up with bottom over top. If the field's top is
    // 3, a span from 50 to 60 becomes 50 to 4 and is dropped.
    if (std::isnan(span.bottom) || std::isnan(span.top) || !(bottom <= top)) {
        return std::nullopt;
    }
    return HeightRange{bottom, top};
}

// Marks the cells under each obstacle as unwalkable and returns how many obstacles were malformed.
// It changes the compact field in place and must run before erosion.
int CutObstacles(const NavMeshInput& input, rcContext& ctx, rcCompactHeightfield& chf) {
    int skipped = 0;
    for (std::size_t i = 0; i < input.boxes.size(); ++i) {
        const NavBoxObstacle& box = input.boxes[i];
        if (!IsFinite(box.center) || !Finite(box.halfSizeX) || !Finite(box.halfSizeZ) ||
            !Finite(box.yawRadians) || box.halfSizeX < 0.0f || box.halfSizeZ < 0.0f) {
            Log::Warning(
                nav_detail::Printf("Navigation box obstacle %zu skipped: it needs a finite centre and yaw "
                                   "and half sizes of zero or more (half sizes %g x %g)",
                                   i, box.halfSizeX, box.halfSizeZ));
            ++skipped;
            continue;
        }
        const auto range = ClampSpan(box.span, chf);
        // Missing the field in height is not an input error, so it is neither logged nor counted.
        if (!range) {
            continue;
        }
        // Local +X turns toward -Z for positive yaw.
        const float c = std::cos(box.yawRadians);
        const float s = std::sin(box.yawRadians);
        // ax and az are the box's half extents along its own axes, as (x, z) pairs. At a yaw of 90
        // degrees c is 0 and s is 1, so ax becomes (0, -halfSizeX) and az becomes (halfSizeZ, 0).
        const float ax[2] = {c * box.halfSizeX, -s * box.halfSizeX};
        const float az[2] = {s * box.halfSizeZ, c * box.halfSizeZ};
        float corners[12];
        // The signs walk around the outline. Listing opposite corners next to each other would
        // make the polygon cross itself, and the inside test would miss part of the box.
        const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
        for (int k = 0; k < 4; ++k) {
            corners[3 * k + 0] = box.center.x + signs[k][0] * ax[0] + signs[k][1] * az[0];
            corners[3 * k + 1] = range->bottom;
            corners[3 * k + 2] = box.center.z + signs[k][0] * ax[1] + signs[k][1] * az[1];
        }
        rcMarkConvexPolyArea(&ctx, corners, 4, range->bottom, range->top, RC_NULL_AREA, chf);
    }
    for (std::size_t i = 0; i < input.circles.size(); ++i) {
        const NavCircleObstacle& circle = input.circles[i];
        if (!IsFinite(circle.center) || !Finite(circle.radius) || circle.radius < 0.0f) {
            Log::Warning(
                nav_detail::Printf("Navigation circle obstacle %zu skipped: it needs a finite centre and a "
                                   "radius of zero or more (radius %g)",
                                   i, circle.radius));
            ++skipped;
            continue;
        }
        const auto range = ClampSpan(circle.span, chf);
        if (!range) {
            continue;
        }
        const float base[3] = {circle.center.x, range->bottom, circle.center.z};
        // The cylinder call wants a height above its base, unlike the box call, which takes the
        // top itself.
        rcMarkCylinderArea(&ctx, base, circle.radius, range->top - range->bottom, RC_NULL_AREA, chf);
    }
    return skipped;
}

// Takes the result by value and returns it with the error filled in, so statistics set before the
// failure still reach the caller. The mesh stays unset.
NavMeshBuildResult Fail(NavMeshBuildResult result, const std::string& reason) {
    result.error = "Navigation mesh not built: " + reason;
    Log::Error(result.error);
    return result;
}

// Adds Recast's own message when there is one; a failed allocation, for instance, may leave none.
std::string StepFailure(const char* step, const RecastContext& ctx) {
    if (ctx.LastError().empty()) {
        return nav_detail::Printf("%s failed", step);
    }
    return nav_detail::Printf("%s failed (%s)", step, ctx.LastError().c_str());
}

// Marks a build's steps in its progress, weighted roughly by their share of a level's build time (the
// distance field, the regions and the height detail take most of it); reaches 1 however the build ends.
class ProgressSteps {
public:
    explicit ProgressSteps(NavMeshBuildProgress* progress) : progress_(progress) {}
    // Runs on each way out of Build, including the early failures, so a loading bar does not
    // stall.
    ~ProgressSteps() { Reach(1.0f); }
    ProgressSteps(const ProgressSteps&) = delete;
    ProgressSteps& operator=(const ProgressSteps&) = delete;

    void Reach(float fraction) const {
        if (progress_ != nullptr)
            progress_->Reach(fraction);
    }

private:
    NavMeshBuildProgress* progress_;
};

}  // namespace

NavMeshBuildResult NavMeshBuilder::Build(const NavMeshInput& input, const NavMeshBuildSettings& settings,
                                         NavMeshBuildProgress* progress) {
    // Declared before the first return so that its destructor covers all of them.
    const ProgressSteps steps(progress);
    const auto started = std::chrono::steady_clock::now();
    NavMeshBuildResult result;
    if (auto problem = CheckSettings(settings)) {
        return Fail(std::move(result), *problem);
    }

    GroundTriangles ground = CollectGround(input);
    result.stats.skippedInputs = ground.skipped;
    if (ground.TriangleCount() == 0) {
        return Fail(std::move(result), "there is no walkable ground (give ground rectangles or triangles)");
    }

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    // Lengths become whole cells, rounded to the cautious side: headroom and radius up, climb
    // down. The defaults give 10 cells of height, 2 of climb, and a radius of 0.5 / 0.3 = 1.67,
    // hence 2 cells or 0.6 m.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = settings.edgeMaxError;
    // The settings give the side of a square patch, while Recast wants its area: 8 becomes 64
    // cells and 20 becomes 400.
    cfg.minRegionArea = settings.regionMinCells * settings.regionMinCells;
    cfg.mergeRegionArea = settings.regionMergeCells * settings.regionMergeCells;
    cfg.maxVertsPerPoly = settings.maxVertsPerPolygon;
    // Recast takes either 0, meaning no extra height samples, or a spacing of at least 0.9 cells,
    // so smaller values become 0. The default 6 gives 6 * 0.3 = 1.8 m.
    cfg.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    rcCalcBounds(ground.vertices.data(), ground.VertexCount(), cfg.bmin, cfg.bmax);
    // Flat ground has equal lowest and highest points; raising the top gives the field some
    // vertical extent to hold voxels.
    cfg.bmax[1] += settings.agentHeight;
    // cfg.height is the grid's depth along z, not a vertical size. A 200 x 200 m field at 0.3
    // gives 667 x 667 cells, well within the limits.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    result.stats.gridWidth = cfg.width;
    result.stats.gridDepth = cfg.height;
    // Tested before the voxel field is allocated, since its memory grows with the cell count.
    if (cfg.width > kMaxGridSide || cfg.height > kMaxGridSide ||
        static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        return Fail(
            std::move(result),
            nav_detail::Printf("the ground spans %d x %d cells at cellSize %g, more than one tile may "
                               "hold (at most %d a side and %lld in all); raise cellSize",
                               cfg.width, cfg.height, cfg.cs, kMaxGridSide, kMaxGridCells));
    }

    RecastContext ctx;
    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Fail(std::move(result), StepFailure("creating the voxel field", ctx));
    }
    // Starts out as unwalkable because the marking call only writes to triangles that are flat
    // enough; the others keep this value.
    std::vector<unsigned char> areas(static_cast<std::size_t>(ground.TriangleCount()), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, ground.vertices.data(), ground.VertexCount(),
                            ground.triangles.data(), ground.TriangleCount(), areas.data());
    // Steep triangles are voxelised as well, so they still take up space and limit the headroom
    // below them.
    if (!rcRasterizeTriangles(&ctx, ground.vertices.data(), ground.VertexCount(), ground.triangles.data(),
                              areas.data(), ground.TriangleCount(), *solid, cfg.walkableClimb)) {
        return Fail(std::move(result), StepFailure("voxelising the ground", ctx));
    }
    // The order counts. The first filter makes low steps walkable if they can be climbed from the
    // ground beside them; the next two then remove ledges and places without headroom, including
    // among those just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    steps.Reach(0.15f);

    std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
        return Fail(std::move(result), StepFailure("compacting the voxel field", ctx));
    }
    // The compact field has replaced it; freeing it now keeps peak memory down on large grids.
    solid.reset();
    steps.Reach(0.25f);

    // Footprints are cut before the erosion so that they too are widened by the agent radius.
    result.stats.skippedInputs += CutObstacles(input, ctx, *compact);
    // Takes walkable cells away within the radius of any border, so the outer edge of the ground
    // is pulled in as well. Agents can then be treated as points on the mesh.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) {
        return Fail(std::move(result), StepFailure("widening the obstacles by the agent radius", ctx));
    }
    steps.Reach(0.35f);
    // The regions are grown from the distance field, so it has to be built first. The 0 is the
    // border size: a lone tile has no neighbours to overlap with.
    if (!rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Fail(std::move(result), StepFailure("partitioning the walkable area", ctx));
    }
    steps.Reach(0.6f);

    std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
    if (!contours ||
        !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
        return Fail(std::move(result), StepFailure("tracing outlines", ctx));
    }
    const std::string nothingLeft =
        "no walkable area is left once the obstacles, widened by the agent radius, are cut out";
    // Recast does not treat an empty outline set as a failure, so it gets its own check and a
    // message that points to the input.
    if (contours->nconts == 0) {
        return Fail(std::move(result), nothingLeft);
    }
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) {
        return Fail(std::move(result), StepFailure("building polygons", ctx));
    }
    steps.Reach(0.7f);
    if (polys->npolys == 0) {
        return Fail(std::move(result), nothingLeft);
    }
    std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
    // Samples heights from the compact field, which is why that field is kept until this step is
    // done.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist,
                                          cfg.detailSampleMaxError, *detail)) {
        return Fail(std::move(result), StepFailure("building the height detail", ctx));
    }
    compact.reset();
    contours.reset();
    steps.Reach(0.95f);

    // Recast puts the surface on top of the ground's voxels, one cell height above the ground; lower
    // it so queries at ground height find it.
    for (int i = 0; i < detail->nverts; ++i) {
        detail->verts[3 * i + 1] -= cfg.ch;
    }

    // Detour's default filter passes only polygons with a flag set; Recast leaves them all at zero.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavWalkable : 0;
    }

    // The parameters only borrow these arrays, so polys and detail must stay alive until
    // dtCreateNavMeshData has copied them into the tile.
    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in metres, unlike the cell counts of the same name in cfg.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    // Polygon vertices are stored as cell offsets from bmin, so lowering the box lowers them too.
    // It must match the shift of the detail vertices above, or polygons and height detail would
    // sit one cell height apart.
    params.bmin[1] -= cfg.ch;
    params.bmax[1] -= cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The tree lets box searches such as findNearestPoly skip distant polygons instead of testing
    // them all.
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        return Fail(std::move(result),
                    nav_detail::Printf("packing %d polygons and %d vertices into a tile failed "
                                       "(a tile holds fewer than 65535 vertices)",
                                       polys->npolys, polys->nverts));
    }
    // The mesh is set up from a copy of the packed tile, exactly as from a cached one.
    result.tileData.assign(data, data + dataSize);
    // The block came from Detour's allocator and has been copied, so it is returned the same way.
    dtFree(data);
    result.mesh = FromTileData(result.tileData, settings);
    if (!result.mesh) {
        // A failed result should not carry tile bytes that could not be turned into a mesh.
        result.tileData.clear();
        return Fail(std::move(result), "setting up the navigation tile failed");
    }

    result.stats.polygonCount = polys->npolys;
    result.stats.vertexCount = polys->nverts;
    result.stats.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return result;
}

// Returns null for an empty or oversized block, a failed allocation, or data that Detour rejects.
// The caller keeps its bytes, as the mesh works on its own copy.
std::unique_ptr<NavMesh> NavMeshBuilder::FromTileData(std::span<const unsigned char> tile,
                                                      const NavMeshBuildSettings& settings) {
    // Detour takes the size as an int, so a larger block could not be described to it.
    if (tile.empty() || tile.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return nullptr;
    // Allocated with dtAlloc because the mesh will later release it through dtFree.
    auto* data = static_cast<unsigned char*>(dtAlloc(tile.size(), DT_ALLOC_PERM));
    if (data == nullptr)
        return nullptr;
    std::memcpy(data, tile.data(), tile.size());
    DetourNavMeshPtr navMesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns the block once init succeeds. Until then it is still
    // ours, so the failure branch frees it.
    if (!navMesh || dtStatusFailed(navMesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
        dtFree(data);
        return nullptr;
    }
    // Only an initialised mesh may be passed on, because the NavMesh constructor reads the header
    // of tile 0 at once.
    return std::make_unique<NavMesh>(std::move(navMesh), settings.pointSnapDistance);
}

}  // namespace orc
