/*
 * Tests the NavMeshAgent component as game code uses it, on objects in a World whose frames are
 * advanced by a FrameDriver. The fixture lays out ground and wall as scene objects but leaves the
 * mesh unbuilt, so each test chooses whether agents exist before or after the build.
 * NavigationWorld turns the level's objects into a mesh and owns the crowd; an enabled agent on an
 * active object holds a place in that crowd, and its movement shows up in the object's transform.
 */
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavSceneInput.h"
#include "engine/nav/NavigationWorld.h"

namespace orc {
namespace {

// A 60 x 60 m field as a level lays it out: a ground object and one wall across the middle.
class NavMeshAgentTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& level = world_.CreateObject("Level");
        GameObject& ground = world_.CreateObject("Ground", &level.transform());
        ground.transform().SetPosition({30.0f, 0.0f, 30.0f});
        ground.AddComponent<NavGround>(60.0f, 60.0f);
        GameObject& wall = world_.CreateObject("Wall", &level.transform());
        wall.transform().SetPosition({30.0f, 0.0f, 30.0f});
        // These are half sizes: with the object at (30, 30) the wall covers x 29 to 31 and z 20 to
        // 40.
        wall.AddComponent<NavObstacle>()->SetBox(1.0f, 10.0f);
        level_ = &level;
    }

    // Builds from the Level object, under which ground and wall hang as children. Calling it again
    // rebuilds the mesh, with agents already present.
    bool BuildMesh() { return navigation().BuildFrom(*level_); }
    NavigationWorld& navigation() { return world_.System<NavigationWorld>(); }

    // The position is set before the component is added, so an agent that joins an existing mesh
    // at once joins it at the right place.
    NavMeshAgent& MakeAgent(Vec3 at, float speed = 6.0f) {
        GameObject& unit = world_.CreateObject("Unit");
        unit.transform().SetPosition(at);
        NavAgentParams params;
        params.speed = speed;
        params.acceleration = 30.0f;
        return *unit.AddComponent<NavMeshAgent>(params);
    }

    // HasPath is needed because an agent without a path also reports zero distance and zero
    // velocity, and would otherwise count as arrived.
    bool Arrived(const NavMeshAgent& agent) const {
        return !agent.PathPending() && agent.HasPath() &&
               agent.RemainingDistance() <= agent.StoppingDistance() && agent.Velocity().Length() == 0.0f;
    }

    World world_;
    // Must stay below world_, which it is constructed from; members are initialised in the order
    // of their declaration.
    FrameDriver frames_{world_};
    GameObject* level_ = nullptr;
};

TEST_F(NavMeshAgentTest, ObjectWalksAroundTheWallToItsDestinationAndStops) {
    ASSERT_TRUE(BuildMesh());
    NavMeshAgent& agent = MakeAgent({20.0f, 0.0f, 30.0f});
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination({40.0f, 0.0f, 30.0f}));

    float closestToWallCentre = 1e9f;
    ASSERT_TRUE(frames_.Until(
        [&] {
            const Vec3 p = agent.transform().Position();
            // Only positions within the wall's thickness count. There the agent has to be more
            // than 10 m from the wall's centre along z, that is, beyond one of its ends.
            if (std::abs(p.x - 30.0f) < 1.0f)
                closestToWallCentre = std::min(closestToWallCentre, std::abs(p.z - 30.0f));
            return Arrived(agent);
        },
        30.0));
    EXPECT_NEAR(agent.transform().Position().x, 40.0f, 0.1f);
    EXPECT_NEAR(agent.transform().Position().z, 30.0f, 0.1f);
    EXPECT_GT(closestToWallCentre, 10.0f) << "the object crossed the wall";
    // Walking turned the object toward where it went: it ends facing roughly +x or along the wall.
    EXPECT_NE(agent.transform().Rotation(), Quat::Identity());
}

TEST_F(NavMeshAgentTest, StopHaltsAndForgetsThePathAndANewDestinationMovesItAgain) {
    ASSERT_TRUE(BuildMesh());
    NavMeshAgent& agent = MakeAgent({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 25.0f}));
    // At acceleration 30 the agent reaches 6 m/s after 0.2 s, so after one second it has covered
    // about 5.4 m of the 20 and is still walking.
    frames_.Seconds(1.0);
    ASSERT_GT(agent.Velocity().Length(), 0.0f);

    // Stop halts the agent and ResetPath forgets where it was going; the checks cover the state
    // after both.
    agent.Stop();
    agent.ResetPath();
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.Velocity().Length(), 0.0f);
    const Vec3 stoppedAt = agent.transform().Position();
    frames_.Seconds(0.5);
    EXPECT_EQ(agent.transform().Position(), stoppedAt);

    // No separate call to resume is needed after Stop: a new destination is enough.
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 25.0f}));
    ASSERT_TRUE(frames_.Until([&] { return Arrived(agent); }, 10.0));
    EXPECT_NEAR(agent.transform().Position().z, 25.0f, 0.1f);
}

TEST_F(NavMeshAgentTest, DisabledAgentIsOffTheCrowdWarpsItsObjectAndReappearsThereWhenEnabled) {
    ASSERT_TRUE(BuildMesh());
    NavMeshAgent& agent = MakeAgent({5.0f, 0.0f, 5.0f});
    ASSERT_EQ(navigation().Crowd()->AgentCount(), 1);

    agent.SetEnabled(false);
    EXPECT_EQ(navigation().Crowd()->AgentCount(), 0);
    EXPECT_FALSE(agent.IsOnNavMesh());
    // Without a place in the crowd the agent still answers: orders are refused and queries report
    // no path and zero distance.
    EXPECT_FALSE(agent.SetDestination({10.0f, 0.0f, 10.0f}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_EQ(agent.RemainingDistance(), 0.0f);
    // Off the crowd, Warp writes the object's position directly, hence the exact comparison. Once
    // enabled, the agent is put onto the mesh, so the later checks allow 1 cm.
    EXPECT_TRUE(agent.Warp({12.0f, 0.0f, 14.0f}));
    EXPECT_EQ(agent.transform().Position(), (Vec3{12.0f, 0.0f, 14.0f}));

    agent.SetEnabled(true);
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().x, 12.0f, 0.01f);
    EXPECT_NEAR(agent.transform().Position().z, 14.0f, 0.01f);

    // Deactivating the object gives the agent back as well (pooled objects cost nothing).
    agent.gameObject().SetActive(false);
    EXPECT_EQ(navigation().Crowd()->AgentCount(), 0);
    agent.gameObject().SetActive(true);
    EXPECT_EQ(navigation().Crowd()->AgentCount(), 1);
}

TEST_F(NavMeshAgentTest, WarpOnTheMeshDropsThePathAndRefusesPointsFarFromIt) {
    ASSERT_TRUE(BuildMesh());
    NavMeshAgent& agent = MakeAgent({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(agent.SetDestination({5.0f, 0.0f, 25.0f}));
    // A few frames get the path under way, so that the warp has something to drop.
    frames_.Frames(5);

    ASSERT_TRUE(agent.Warp({50.0f, 0.0f, 50.0f}));
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(agent.transform().Position().x, 50.0f, 0.01f);
    // The field ends at 60, so there is no ground near this point. The object must stay where the
    // first warp put it.
    EXPECT_FALSE(agent.Warp({500.0f, 0.0f, 500.0f}));
    EXPECT_NEAR(agent.transform().Position().x, 50.0f, 0.01f);
}

TEST_F(NavMeshAgentTest, AgentsEnabledBeforeTheMeshJoinItWhenBuiltAndStayPutWhenRebuilt) {
    // No mesh exists yet, so the component has to hold the speed, height and stopping distance
    // itself and pass them on when the build gives it a crowd.
    NavMeshAgent& agent = MakeAgent({8.0f, 0.0f, 9.0f}, 10.0f);
    agent.SetHeight(1.8f);
    agent.SetStoppingDistance(0.5f);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({20.0f, 0.0f, 20.0f}));

    ASSERT_TRUE(BuildMesh());
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_FLOAT_EQ(agent.Height(), 1.8f);
    EXPECT_FLOAT_EQ(agent.StoppingDistance(), 0.5f);

    // The speed given before there was a mesh is the one it walks at.
    ASSERT_TRUE(agent.SetDestination({50.0f, 0.0f, 9.0f}));
    // Speed 10 is reached after a third of a second, and in 2 s the agent covers about 18 of the
    // 42 m, so it is still far from braking.
    frames_.Seconds(2.0);
    EXPECT_NEAR(agent.Velocity().Length(), 10.0f, 0.5f);
    const Vec3 before = agent.transform().Position();
    // The agent is carried over to the new mesh at its current position, but its path is not, so
    // callers must set the destination again after a rebuild.
    ASSERT_TRUE(BuildMesh());
    ASSERT_TRUE(agent.IsOnNavMesh());
    EXPECT_NEAR(agent.transform().Position().x, before.x, 0.01f);
    EXPECT_FALSE(agent.HasPath());
}

TEST_F(NavMeshAgentTest, AFailedBuildKeepsTheOldMeshAndSaysWhy) {
    ASSERT_TRUE(BuildMesh());
    NavMeshAgent& agent = MakeAgent({5.0f, 0.0f, 5.0f});
    ScopedLogCapture log;
    GameObject& empty = world_.CreateObject("Nothing");
    // The object has neither ground nor children, so the build fails. Agents stay on the previous
    // mesh and can still take orders.
    EXPECT_FALSE(navigation().BuildFrom(empty));
    EXPECT_FALSE(navigation().LastError().empty());
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_TRUE(agent.SetDestination({10.0f, 0.0f, 10.0f}));
}

}  // namespace
}  // namespace orc
