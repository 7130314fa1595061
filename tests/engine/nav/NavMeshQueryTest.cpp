#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/nav/NavMeshBuilder.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace orc {
namespace {

using nav_test::BuildOrFail;
using nav_test::DistanceToBox;
using nav_test::Field;

// A 60 x 60 field with a box in the middle, and a separate 10 x 10 island to the east.
class NavMeshQueryTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshInput input;
        input.groundRects.push_back(Field(60.0f));
        input.groundRects.push_back({70.0f, 0.0f, 80.0f, 10.0f, 0.0f});
        input.boxes.push_back(box_);
        mesh_ = BuildOrFail(input);
        ASSERT_TRUE(mesh_);
        RandomSource::Global().Seed(1234);
    }
    void TearDown() override { RandomSource::Global().Unseed(); }

    NavBoxObstacle box_{{30.0f, 0.0f, 30.0f}, 4.0f, 4.0f, 0.0f, {}};
    std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavMeshQueryTest, PathEndsAreSnappedAndUnreachableEndsGiveThePartialPath) {
    const NavPath toIsland = mesh_->FindPath({10.0f, 0.0f, 5.0f}, {75.0f, 0.0f, 5.0f});
    EXPECT_EQ(toIsland.status, NavPathStatus::Partial);
    ASSERT_FALSE(toIsland.corners.empty());
    EXPECT_NEAR(toIsland.corners.back().x, 59.4f, 0.5f);  // the field's eroded east edge

    // Start or end further than the snap distance from any ground.
    EXPECT_EQ(mesh_->FindPath({10.0f, 0.0f, 5.0f}, {65.0f, 0.0f, 200.0f}).status, NavPathStatus::Failed);
    EXPECT_TRUE(mesh_->FindPath({10.0f, 0.0f, 5.0f}, {65.0f, 0.0f, 200.0f}).corners.empty());
    // An end inside the obstacle is moved to its rim.
    const NavPath intoBox = mesh_->FindPath({10.0f, 0.0f, 30.0f}, {30.0f, 0.0f, 30.0f});
    EXPECT_EQ(intoBox.status, NavPathStatus::Complete);
    EXPECT_NEAR(DistanceToBox(intoBox.corners.back(), box_), 0.6f, 0.35f);
}

TEST_F(NavMeshQueryTest, RandomPointsAroundAPointStayOnReachableGroundWithinTheRadius) {
    const NavVec3 centre{30.0f, 0.0f, 36.0f};  // just north of the box, which takes part of the disc
    const float radius = 8.0f;
    int farHalf = 0;
    for (int i = 0; i < 400; ++i) {
        const auto point = mesh_->RandomPointAround(centre, radius, RandomSource::Global());
        ASSERT_TRUE(point.has_value());
        ASSERT_LE(HorizontalDistance(*point, centre), radius + 1e-4f);
        const auto onMesh = mesh_->FindNearestPoint(*point, 0.01f);
        ASSERT_TRUE(onMesh.has_value()) << point->x << ", " << point->z;
        EXPECT_GT(DistanceToBox(*point, box_), 0.2f);
        farHalf += HorizontalDistance(*point, centre) > radius / std::sqrt(2.0f) ? 1 : 0;
    }
    // Uniform over the disc: about half of the area lies beyond radius / sqrt(2).
    EXPECT_GT(farHalf, 120);
    EXPECT_LT(farHalf, 280);

    // Never on the unconnected island, even when the disc reaches it.
    for (int i = 0; i < 100; ++i) {
        const auto point = mesh_->RandomPointAround({58.0f, 0.0f, 5.0f}, 20.0f, RandomSource::Global());
        ASSERT_TRUE(point.has_value());
        EXPECT_LT(point->x, 60.0f);
    }

    // A centre inside the obstacle still yields ground; one far off the mesh yields nothing.
    const auto fromInside = mesh_->RandomPointAround({30.0f, 0.0f, 30.0f}, 1.0f, RandomSource::Global());
    ASSERT_TRUE(fromInside.has_value());
    EXPECT_GT(DistanceToBox(*fromInside, box_), 0.2f);
    EXPECT_FALSE(mesh_->RandomPointAround({30.0f, 0.0f, 300.0f}, 5.0f, RandomSource::Global()).has_value());
}

TEST_F(NavMeshQueryTest, RaycastStopsAtTheObstacleRim) {
    const NavRaycastHit hit = mesh_->Raycast({10.0f, 0.0f, 30.0f}, {50.0f, 0.0f, 30.0f});
    EXPECT_TRUE(hit.blocked);
    EXPECT_NEAR(hit.point.x, 25.4f, 0.4f);
    EXPECT_FALSE(mesh_->Raycast({10.0f, 0.0f, 10.0f}, {50.0f, 0.0f, 10.0f}).blocked);
}

}  // namespace
}  // namespace orc
