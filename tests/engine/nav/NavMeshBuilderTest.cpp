/*
 * Builds meshes from hand-made inputs and checks the result through queries: nearest point,
 * visibility and path. One group of tests covers geometry, namely that ground is walkable, that
 * its edges and the obstacles are widened by the agent radius, and that triangle winding doesn't
 * matter. The other covers bad input, where a malformed piece is skipped with a warning while an
 * unusable input or setting fails the whole build. Tests that need the error text or statistics
 * call NavMeshBuilder::Build directly; the rest use BuildOrFail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace orc {
namespace {

using nav_test::BuildOrFail;
using nav_test::Field;

TEST(NavMeshBuilderTest, OpenFieldIsWalkableEdgeToEdgeLessTheAgentRadius) {
    NavMeshInput input;
    // A 40 by 40 field raised to height 2, so that a mesh built at the wrong height would be
    // noticed.
    input.groundRects.push_back(Field(40.0f, 2.0f));
    auto mesh = BuildOrFail(input);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->PolygonCount(), 0);

    // Polygons must carry a flag, or the default filter finds nothing at all.
    const auto centre = mesh->FindNearestPoint({20.0f, 2.0f, 20.0f}, 0.1f);
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(centre->y, 2.0f, 0.25f);

    const NavPath path = mesh->FindPath({2.0f, 2.0f, 2.0f}, {38.0f, 2.0f, 38.0f});
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // On open ground the path is the straight diagonal, 36 m along each axis or about 50.9 m in
    // all.
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 36.0f, 0.5f);

    // The edge is eroded by the agent radius: a point on the rim snaps inward.
    const auto rim = mesh->FindNearestPoint({0.0f, 2.0f, 20.0f}, 2.0f);
    ASSERT_TRUE(rim.has_value());
    // The radius of 0.5 puts the mesh edge near x 0.5; the bound of 0.3 allows for the error of
    // the outline.
    EXPECT_GE(rim->x, 0.3f);
}

TEST(NavMeshBuilderTest, ObstacleFootprintsAreCutOutAndWidenedByTheAgentRadius) {
    const float quarterTurn = std::numbers::pi_v<float> / 4.0f;
    struct Case {
        const char* name;
        NavMeshInput obstacles;
        // Signed clearance of a point from the footprint (negative inside).
        std::function<float(NavVec3)> clearance;
    };
    std::vector<Case> cases;
    {
        Case c{"axis-aligned box", {}, {}};
        NavBoxObstacle box{{20.0f, 0.0f, 20.0f}, 3.0f, 2.0f, 0.0f, {}};
        c.obstacles.boxes.push_back(box);
        // Captures the box by value, because the lambda outlives this block.
        c.clearance = [box](NavVec3 p) {
            const float dx = std::abs(p.x - box.center.x) - box.halfSizeX;
            const float dz = std::abs(p.z - box.center.z) - box.halfSizeZ;
            // Outside, this is the distance to the nearest side or corner; inside, it is the
            // negative depth to the nearest side. For the point (24, 20), dx = 1 and dz = -2 give
            // 1; for the centre, -3 and -2 give -2.
            return dx > 0 || dz > 0 ? std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f)) : std::max(dx, dz);
        };
        cases.push_back(c);
    }
    {
        Case c{"box turned by 45 degrees", {}, {}};
        NavBoxObstacle box{{20.0f, 0.0f, 20.0f}, 4.0f, 1.0f, quarterTurn, {}};
        c.obstacles.boxes.push_back(box);
        c.clearance = [box](NavVec3 p) {
            // Into the box's frame: local +X points to (cos, -sin) in x-z.
            const float cx = p.x - box.center.x, cz = p.z - box.center.z;
            const float c0 = std::cos(box.yawRadians), s0 = std::sin(box.yawRadians);
            // Undoes the yaw. With 45 degrees the world offset (0.707, -0.707) gives lx = 0.5 +
            // 0.5 = 1 and lz = 0.5 - 0.5 = 0, which is one metre along the box's own x axis.
            const float lx = cx * c0 - cz * s0;
            const float lz = cx * s0 + cz * c0;
            const float dx = std::abs(lx) - box.halfSizeX;
            const float dz = std::abs(lz) - box.halfSizeZ;
            return dx > 0 || dz > 0 ? std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f)) : std::max(dx, dz);
        };
        cases.push_back(c);
    }
    {
        Case c{"circle", {}, {}};
        NavCircleObstacle circle{{20.0f, 0.0f, 20.0f}, 2.5f, {}};
        c.obstacles.circles.push_back(circle);
        c.clearance = [circle](NavVec3 p) { return HorizontalDistance(p, circle.center) - circle.radius; };
        cases.push_back(c);
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, so the shared case keeps its obstacles while the ground is added here.
        NavMeshInput input = c.obstacles;
        input.groundRects.push_back(Field(40.0f));
        auto mesh = BuildOrFail(input);
        ASSERT_TRUE(mesh);
        // The nearest walkable ground is at least 1.5 m from the centre in all three cases, so a
        // hit within 0.5 m would mean that the footprint wasn't cut out.
        EXPECT_FALSE(mesh->FindNearestPoint({20.0f, 0.0f, 20.0f}, 0.5f).has_value());
        // Probe a ring of points around the obstacle, from its centre outward: wherever the mesh
        // is, it keeps clear of the footprint by about the agent radius (less the outline
        // simplification of about one cell).
        for (int i = 0; i < 32; ++i) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 32.0f;
            // The ring's radius of 2 lies inside the circle but beyond the long sides of the
            // turned box, so some probes are pushed out to the rim and others are already on the
            // mesh.
            const NavVec3 probe{20.0f + 2.0f * std::cos(angle), 0.0f, 20.0f + 2.0f * std::sin(angle)};
            const auto snapped = mesh->FindNearestPoint(probe, 6.0f);
            ASSERT_TRUE(snapped.has_value());
            EXPECT_GE(c.clearance(*snapped), 0.5f - 0.35f) << "at angle index " << i;
        }
        // A straight crossing of the footprint is blocked, and the path goes around it.
        EXPECT_FALSE(mesh->IsVisible({10.0f, 0.0f, 20.0f}, {30.0f, 0.0f, 20.0f}));
        const NavPath around = mesh->FindPath({10.0f, 0.0f, 20.0f}, {30.0f, 0.0f, 20.0f});
        EXPECT_EQ(around.status, NavPathStatus::Complete);
        EXPECT_GT(around.Length(), 20.0f);
        // Looks at the middle of each leg, because a leg can cut through the obstacle even when
        // both its corners are clear. Starting at 1 gives each corner a predecessor.
        for (std::size_t k = 1; k < around.corners.size(); ++k) {
            const NavVec3 mid = (around.corners[k - 1] + around.corners[k]) * 0.5f;
            EXPECT_GT(c.clearance(mid), 0.0f);
        }
    }
}

TEST(NavMeshBuilderTest, TriangleGroundOfEitherWindingIsWalkable) {
    NavMeshInput input;
    input.groundTriangles.vertices = {{0, 0, 0}, {0, 0, 20}, {20, 0, 20}, {20, 0, 0}};
    // One triangle wound each way round.
    input.groundTriangles.indices = {0, 1, 2, 0, 3, 2};
    auto mesh = BuildOrFail(input);
    ASSERT_TRUE(mesh);
    // One probe for each triangle: (15, 5) lies in the second, (5, 15) in the first. A triangle
    // dropped for its winding would leave its probe without ground.
    EXPECT_TRUE(mesh->FindNearestPoint({15.0f, 0.0f, 5.0f}, 0.1f).has_value());
    EXPECT_TRUE(mesh->FindNearestPoint({5.0f, 0.0f, 15.0f}, 0.1f).has_value());
}

TEST(NavMeshBuilderTest, MalformedPiecesAreSkippedWithAWarningAndTheRestIsBuilt) {
    ScopedLogCapture log;
    NavMeshInput input;
    input.groundRects.push_back({5.0f, 0.0f, 1.0f, 10.0f, 0.0f});  // min above max
    // The one valid piece of ground. Without it nothing would be walkable and the build would fail
    // instead of skipping.
    input.groundRects.push_back(Field(20.0f));
    input.groundTriangles.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Index 7 points past the three vertices, so the triangle must be rejected before that vertex
    // is read.
    input.groundTriangles.indices = {0, 1, 7};
    input.circles.push_back({{5.0f, 0.0f, 5.0f}, -1.0f, {}});
    input.boxes.push_back({{15.0f, 0.0f, 15.0f}, NAN, 1.0f, 0.0f, {}});

    const NavMeshBuildResult result = NavMeshBuilder::Build(input);
    ASSERT_TRUE(result) << result.error;
    // One rectangle, one triangle, one circle and one box. The numbers in the messages below are
    // positions within each kind's own list, which is why three of them are 0.
    EXPECT_EQ(result.stats.skippedInputs, 4);
    EXPECT_TRUE(log->Contains("ground rectangle 0 skipped"));
    EXPECT_TRUE(log->Contains("1 triangles skipped"));
    EXPECT_TRUE(log->Contains("circle obstacle 0 skipped"));
    EXPECT_TRUE(log->Contains("box obstacle 0 skipped"));
    // The skipped obstacles cut nothing.
    EXPECT_TRUE(result.mesh->FindNearestPoint({5.0f, 0.0f, 5.0f}, 0.1f).has_value());
    EXPECT_TRUE(result.mesh->FindNearestPoint({15.0f, 0.0f, 15.0f}, 0.1f).has_value());
}

TEST(NavMeshBuilderTest, FailuresSayWhatIsWrongAndAreLogged) {
    struct Case {
        const char* name;
        NavMeshInput input;
        NavMeshBuildSettings settings;
        const char* expected;
    };
    NavMeshInput field;
    field.groundRects.push_back(Field(20.0f));
    NavMeshInput covered = field;
    // Half sizes of 12 round (10, 10) reach from -2 to 22 and cover the whole 20 m field, so
    // ground exists but none of it stays walkable.
    covered.boxes.push_back({{10.0f, 0.0f, 10.0f}, 12.0f, 12.0f, 0.0f, {}});
    NavMeshBuildSettings badCell;
    badCell.cellSize = 0.0f;
    NavMeshBuildSettings badSlope;
    badSlope.agentMaxSlopeDegrees = 95.0f;
    NavMeshBuildSettings tinyCells;
    // A 20 m field would need 20,000 cells along each side, 400 million in all, which the builder
    // must refuse before it starts on them.
    tinyCells.cellSize = 0.001f;

    const Case cases[] = {
        {"no ground", NavMeshInput{}, {}, "no walkable ground"},
        {"cell size", field, badCell, "cellSize must be a positive number"},
        {"slope", field, badSlope, "agentMaxSlopeDegrees"},
        {"too many cells", field, tinyCells, "raise cellSize"},
        {"all covered", covered, {}, "no walkable area is left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case, so that the count below isn't raised by errors from
        // earlier cases.
        ScopedLogCapture log;
        const NavMeshBuildResult result = NavMeshBuilder::Build(c.input, c.settings);
        EXPECT_FALSE(result);
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
        // The text returned in the result must also be logged, as an error and exactly once.
        EXPECT_EQ(log->Count(LogLevel::Error, c.expected), 1);
    }
}

}  // namespace
}  // namespace orc
