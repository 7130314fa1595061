// Groups of walkers: a dispatched army crossing a field among obstacles, squads sharing one
// destination, walkers meeting head-on. Walkers take turns at the costly parts of their update, so
// these check what must hold whatever the turn: everyone arrives, nobody enters an obstacle, nobody
// ends stacked on another, and equal runs give equal results.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavCrowd.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace orc {
namespace {

using nav_test::Arrived;
using nav_test::BuildOrFail;
using nav_test::DistanceToBox;
using nav_test::Field;
using nav_test::kStep;

// The game's soldiers: radius 0.5, speed 10, acceleration 8.
NavAgentParams Soldier() {
    NavAgentParams params;
    params.speed = 10.0f;
    params.acceleration = 8.0f;
    return params;
}

float ClosestPair(const NavCrowd& crowd, const std::vector<NavAgentId>& ids) {
    float closest = 1e9f;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        for (std::size_t j = i + 1; j < ids.size(); ++j) {
            closest = std::min(closest, HorizontalDistance(crowd.Position(ids[i]), crowd.Position(ids[j])));
        }
    }
    return closest;
}

// An 80 x 80 field with a row of walls across the middle, gaps between them.
class NavCrowdGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshInput input;
        input.groundRects.push_back(Field(80.0f));
        for (const float x : {10.0f, 30.0f, 50.0f, 70.0f}) {
            walls_.push_back({{x, 0.0f, 40.0f}, 6.0f, 1.0f, 0.0f, {}});
        }
        input.boxes = walls_;
        mesh_ = BuildOrFail(input);
        ASSERT_TRUE(mesh_);
    }

    std::unique_ptr<NavCrowd> MakeCrowd() {
        NavCrowdSettings settings;
        settings.agentLimit = 400;
        return NavCrowd::Create(*mesh_, settings);
    }

    // `count` soldiers in a block south of the walls, split over `destinations` north of them.
    std::vector<NavAgentId> Dispatch(NavCrowd& crowd, int count, const std::vector<NavVec3>& destinations) {
        std::vector<NavAgentId> ids;
        for (int i = 0; i < count; ++i) {
            const NavVec3 at{20.0f + 1.5f * static_cast<float>(i % 28), 0.0f,
                             8.0f + 1.5f * static_cast<float>(i / 28)};
            ids.push_back(crowd.Add(at, Soldier()));
            EXPECT_FALSE(ids.back().IsNull());
            EXPECT_TRUE(crowd.SetDestination(
                ids.back(), destinations[static_cast<std::size_t>(i) % destinations.size()]));
        }
        return ids;
    }

    float DistanceToWalls(NavVec3 p) const {
        float closest = 1e9f;
        for (const NavBoxObstacle& wall : walls_) {
            closest = std::min(closest, DistanceToBox(p, wall));
        }
        return closest;
    }

    std::vector<NavBoxObstacle> walls_;
    std::unique_ptr<NavMesh> mesh_;
};

TEST_F(NavCrowdGroupTest, ADispatchedArmyCrossesTheWallsAndGathersAtItsDestinations) {
    auto crowd = MakeCrowd();
    ASSERT_TRUE(crowd);
    const std::vector<NavVec3> destinations{{20.0f, 0.0f, 70.0f}, {40.0f, 0.0f, 72.0f}, {60.0f, 0.0f, 70.0f}};
    const std::vector<NavAgentId> army = Dispatch(*crowd, 150, destinations);

    float closestToWalls = 1e9f;
    const int steps = nav_test::StepUntil(
        *crowd, [&] { return crowd->WalkingAgentCount() == 0; }, 6000,
        [&] {
            for (const NavAgentId id : army) {
                closestToWalls = std::min(closestToWalls, DistanceToWalls(crowd->Position(id)));
            }
        });
    ASSERT_GT(steps, 0) << crowd->WalkingAgentCount() << " still walking";
    // Centres stay about a radius off the walls (less the mesh's outline error): nobody cut through.
    EXPECT_GT(closestToWalls, 0.2f);

    // Fifty soldiers to a point settle in a disc round it a few metres across; each one arrived, or
    // was held off by those already there and stands at their edge.
    for (std::size_t i = 0; i < army.size(); ++i) {
        const NavAgentId id = army[i];
        EXPECT_TRUE(Arrived(*crowd, id) || !crowd->HasPath(id)) << i;
        EXPECT_LT(HorizontalDistance(crowd->Position(id), destinations[i % destinations.size()]), 7.0f) << i;
        EXPECT_TRUE(mesh_->FindNearestPoint(crowd->Position(id), 0.01f).has_value()) << i;
    }
    EXPECT_GT(ClosestPair(*crowd, army), 0.3f);  // none stacked on another
}

TEST_F(NavCrowdGroupTest, SoldiersSentToOnePointNeverStayStackedAndEndSpreadRoundIt) {
    auto crowd = MakeCrowd();
    ASSERT_TRUE(crowd);
    // All to one far point: the block closes up into a column through the gaps and presses round
    // the point at the end.
    const NavVec3 point{40.0f, 0.0f, 75.0f};
    const std::vector<NavAgentId> army = Dispatch(*crowd, 84, {point});
    // Steps each pair has been closer than 0.3 m in a row, and the longest such run.
    std::vector<int> stackedFor(army.size() * army.size(), 0);
    int longestStacked = 0;
    const int steps = nav_test::StepUntil(
        *crowd, [&] { return crowd->WalkingAgentCount() == 0; }, 6000,
        [&] {
            for (std::size_t i = 0; i < army.size(); ++i) {
                for (std::size_t j = i + 1; j < army.size(); ++j) {
                    int& run = stackedFor[i * army.size() + j];
                    const bool stacked =
                        HorizontalDistance(crowd->Position(army[i]), crowd->Position(army[j])) < 0.3f;
                    run = stacked ? run + 1 : 0;
                    longestStacked = std::max(longestStacked, run);
                }
            }
        });
    ASSERT_GT(steps, 0);
    // Pressed together they may overlap for a moment; none stays on another for half a second.
    EXPECT_LT(longestStacked, 25);
    EXPECT_GT(ClosestPair(*crowd, army), 0.3f);
    for (const NavAgentId id : army) {
        // 84 discs of 1 m packed loosely round the point.
        EXPECT_LT(HorizontalDistance(crowd->Position(id), point), 7.0f);
    }
}

TEST_F(NavCrowdGroupTest, WalkersMeetingHeadOnStepAsideAndBothArrive) {
    auto crowd = MakeCrowd();
    ASSERT_TRUE(crowd);
    // Several pairs at once, so that their turns at velocity sampling fall on different steps.
    std::vector<std::pair<NavAgentId, NavAgentId>> pairs;
    for (int i = 0; i < 4; ++i) {
        const float z = 10.0f + 6.0f * static_cast<float>(i);
        pairs.push_back({crowd->Add({5.0f, 0.0f, z}, Soldier()), crowd->Add({75.0f, 0.0f, z}, Soldier())});
        ASSERT_TRUE(crowd->SetDestination(pairs.back().first, {75.0f, 0.0f, z}));
        ASSERT_TRUE(crowd->SetDestination(pairs.back().second, {5.0f, 0.0f, z}));
    }
    float closest = 1e9f;
    const int steps = nav_test::StepUntil(
        *crowd, [&] { return crowd->WalkingAgentCount() == 0; }, 3000,
        [&] {
            for (const auto& [a, b] : pairs) {
                closest = std::min(closest, HorizontalDistance(crowd->Position(a), crowd->Position(b)));
            }
        });
    ASSERT_GT(steps, 0);
    EXPECT_GT(closest, 0.8f);  // they avoid each other instead of colliding
    for (const auto& [a, b] : pairs) {
        EXPECT_TRUE(Arrived(*crowd, a));
        EXPECT_TRUE(Arrived(*crowd, b));
    }
}

TEST_F(NavCrowdGroupTest, ASoldierSentWhereOthersHaveGatheredStopsAtTheirEdge) {
    auto crowd = MakeCrowd();
    ASSERT_TRUE(crowd);
    const NavVec3 point{40.0f, 0.0f, 20.0f};
    const NavAgentId first = crowd->Add({40.0f, 0.0f, 10.0f}, Soldier());
    ASSERT_TRUE(crowd->SetDestination(first, point));
    ASSERT_GT(nav_test::StepUntil(
                  *crowd, [&] { return Arrived(*crowd, first); }, 1000),
              0);
    const NavVec3 gathered = crowd->Position(first);

    // A latecomer to the same point does not push the first one off it.
    const NavAgentId late = crowd->Add({40.0f, 0.0f, 5.0f}, Soldier());
    ASSERT_TRUE(crowd->SetDestination(late, point));
    ASSERT_GT(nav_test::StepUntil(
                  *crowd, [&] { return crowd->WalkingAgentCount() == 0; }, 1000),
              0);
    EXPECT_LT(HorizontalDistance(crowd->Position(first), gathered), 0.05f);
    EXPECT_TRUE(Arrived(*crowd, first));
    EXPECT_GT(HorizontalDistance(crowd->Position(late), gathered), 0.85f);
    EXPECT_LT(HorizontalDistance(crowd->Position(late), point), 2.0f);

    // Sent somewhere else, the first one is no longer gathered there: a walker passing through
    // shoves it aside as any standing soldier.
    ASSERT_TRUE(crowd->Stop(first));
    const NavAgentId passer = crowd->Add({40.0f, 0.0f, 30.0f}, Soldier());
    ASSERT_TRUE(crowd->SetDestination(passer, gathered));
    ASSERT_GT(nav_test::StepUntil(
                  *crowd, [&] { return crowd->WalkingAgentCount() == 0; }, 1000),
              0);
    EXPECT_TRUE(Arrived(*crowd, passer));
    EXPECT_LT(HorizontalDistance(crowd->Position(passer), gathered), 0.06f);
    EXPECT_GT(HorizontalDistance(crowd->Position(first), gathered), 0.85f);
}

TEST_F(NavCrowdGroupTest, EqualRunsGiveEqualSteps) {
    auto run = [&] {
        auto crowd = MakeCrowd();
        const std::vector<NavAgentId> army =
            Dispatch(*crowd, 120, {{20.0f, 0.0f, 70.0f}, {60.0f, 0.0f, 70.0f}});
        for (int step = 0; step < 400; ++step) {
            crowd->Update(kStep);
        }
        std::vector<NavVec3> positions;
        for (const NavAgentId id : army) {
            positions.push_back(crowd->Position(id));
        }
        return positions;
    };
    const std::vector<NavVec3> first = run();
    const std::vector<NavVec3> second = run();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i], second[i]) << i;
    }
}

}  // namespace
}  // namespace orc
