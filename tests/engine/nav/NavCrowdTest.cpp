/*
 * Steps a NavCrowd over a small flat mesh and checks what a caller can observe of its agents:
 * positions, velocities, path state, remaining distance and ids. The fixture bakes the mesh first
 * and then creates a crowd on it, and a typical test adds an agent, gives it a destination and
 * updates in fixed steps until a condition holds or a step limit is hit. Paths may still be
 * pending after a destination is set, so checks on walking come after at least one update. Tests
 * that need other crowd settings create their own crowd on the same mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/nav/NavCrowd.h"
#include "tests/engine/nav/NavTestLevels.h"

namespace orc {
namespace {

using nav_test::Arrived;
using nav_test::BuildOrFail;
using nav_test::DistanceToBox;
using nav_test::Field;
using nav_test::StepUntil;

// A 60 x 60 field split by a wall from z 20 to 40 at x 30, and an unconnected island to the east.
class NavCrowdTest : public ::testing::Test {
protected:
    void SetUp() override {
        NavMeshInput input;
        input.groundRects.push_back(Field(60.0f));
        // Spans x 70 to 80 and z 0 to 10, so a gap of 10 m separates it from the field's edge at x
        // 60.
        input.groundRects.push_back({70.0f, 0.0f, 80.0f, 10.0f, 0.0f});
        input.boxes.push_back(wall_);
        mesh_ = BuildOrFail(input);
        // A fatal failure here ends SetUp before the null mesh is dereferenced in MakeCrowd.
        ASSERT_TRUE(mesh_);
        crowd_ = MakeCrowd({});
        ASSERT_TRUE(crowd_);
    }

    // Swaps the default agent limit for 64 to keep the test crowds small. The default is
    // recognised by its value, so a caller asking for exactly that limit also gets 64; the limit
    // test therefore calls NavCrowd::Create itself.
    std::unique_ptr<NavCrowd> MakeCrowd(NavCrowdSettings settings) {
        if (settings.agentLimit == NavCrowdSettings{}.agentLimit) {
            settings.agentLimit = 64;
        }
        return NavCrowd::Create(*mesh_, settings);
    }

    // Goes through crowd_, so a test that replaces the crowd must do so before adding agents.
    // Parameters other than speed and acceleration keep their defaults.
    NavAgentId AddAt(NavVec3 position, float speed = 6.0f, float acceleration = 30.0f) {
        NavAgentParams params;
        params.speed = speed;
        params.acceleration = acceleration;
        const NavAgentId id = crowd_->Add(position, params);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. After a failure the null id still reaches the caller.
        EXPECT_FALSE(id.IsNull());
        return id;
    }

    // Steps the whole crowd, not just this agent. Callers take a result above zero as success, so
    // the agent must not have arrived before the call.
    int WalkUntilArrived(NavAgentId id, int maxSteps = 2000) {
        return StepUntil(
            *crowd_, [&] { return Arrived(*crowd_, id); }, maxSteps);
    }

    // Half sizes 1 and 10 round the centre (30, 30) give x 29 to 31 and z 20 to 40. Tests also
    // measure clearance against this same box.
    NavBoxObstacle wall_{{30.0f, 0.0f, 30.0f}, 1.0f, 10.0f, 0.0f, {}};
    std::unique_ptr<NavMesh> mesh_;
    // Declared after mesh_ so that it is destroyed first, since the crowd is created on that mesh.
    std::unique_ptr<NavCrowd> crowd_;
};

TEST_F(NavCrowdTest, AgentWalksAroundTheWallWithoutEnteringItAndArrives) {
    const NavAgentId id = AddAt({20.0f, 0.0f, 30.0f});
    const NavVec3 goal{40.0f, 0.0f, 30.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, goal));
    float closest = 1e9f;
    // The last callback samples the clearance during the walk, so a brief cut through the wall
    // would show even though the agent ends well clear of it.
    const int steps = StepUntil(
        *crowd_, [&] { return Arrived(*crowd_, id); }, 2000,
        [&] { closest = std::min(closest, DistanceToBox(crowd_->Position(id), wall_)); });
    ASSERT_GT(steps, 0);
    // The mesh keeps centres about a radius (0.5) from the wall, less about one cell of outline error.
    EXPECT_GT(closest, 0.2f);
    EXPECT_LT(Distance(crowd_->Position(id), goal), 0.06f);
    EXPECT_FALSE(crowd_->IsWalking(id));
    // Around the 20 m wall, not through it: the detour is long.
    EXPECT_GT(static_cast<float>(steps) * nav_test::kStep * 6.0f, 25.0f);
}

TEST_F(NavCrowdTest, RemainingDistanceShrinksAndTheAgentBrakesToAHaltWithinItsStoppingDistance) {
    // The game's soldiers: speed 10, acceleration 8.
    for (const float stop : {0.0f, 2.0f}) {
        SCOPED_TRACE(stop);
        const NavAgentId id = AddAt({5.0f, 0.0f, 10.0f}, 10.0f, 8.0f);
        crowd_->SetStoppingDistance(id, stop);
        const NavVec3 goal{25.0f, 0.0f, 10.0f};
        ASSERT_TRUE(crowd_->SetDestination(id, goal));
        // Starts huge so that the first sample passes the shrinking check.
        float previous = 1e9f;
        float furthestX = 0.0f;
        float fastest = 0.0f;
        const int steps = StepUntil(
            *crowd_, [&] { return Arrived(*crowd_, id); }, 1000,
            [&] {
                // Samples taken while the search is pending are left out, so the shrinking check
                // compares distances along a found path only.
                if (crowd_->PathPending(id)) {
                    return;
                }
                const float remaining = crowd_->RemainingDistance(id);
                EXPECT_LE(remaining, previous + 1e-3f);
                previous = remaining;
                furthestX = std::max(furthestX, crowd_->Position(id).x);
                fastest = std::max(fastest, Length(crowd_->Velocity(id)));
            });
        ASSERT_GT(steps, 0);
        EXPECT_LE(crowd_->RemainingDistance(id), stop);
        EXPECT_LE(Distance(crowd_->Position(id), goal), stop + 1e-3f);
        // With stop 2 the agent must halt between 1.9 and 2.001 m from the goal, so braking too
        // early fails as well. With stop 0 the lower bound is negative and holds by itself.
        EXPECT_GE(Distance(crowd_->Position(id), goal), stop - 0.1f);
        EXPECT_LE(furthestX, goal.x + 1e-3f);  // no overshoot
        EXPECT_LE(fastest, 10.0f + 1e-3f);
        // Reaching speed 10 at acceleration 8 takes 10² / (2 · 8) = 6.25 m, and braking takes as
        // much again. Even the 18 m run with stop 2 leaves room for that, so a low peak would mean
        // braking far too soon.
        EXPECT_GT(fastest, 7.0f);
        // Otherwise the first agent would still stand at the goal when the second pass sends its
        // own agent there.
        crowd_->Remove(id);
    }
}

TEST_F(NavCrowdTest, StoppedAgentHaltsAtOnceAndMovesAgainWhenGivenADestination) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 10.0f});
    ASSERT_TRUE(crowd_->SetDestination(id, {50.0f, 0.0f, 10.0f}));
    // Gets the agent well under way first, so that Stop has a real velocity and path to clear.
    StepUntil(
        *crowd_, [&] { return crowd_->Position(id).x > 15.0f; }, 500);

    // No update runs between Stop and the checks below: the path, the remaining distance and the
    // velocity are cleared by the call itself, without a braking phase.
    ASSERT_TRUE(crowd_->Stop(id));
    EXPECT_FALSE(crowd_->HasPath(id));
    EXPECT_FALSE(crowd_->PathPending(id));
    EXPECT_EQ(crowd_->RemainingDistance(id), 0.0f);
    EXPECT_EQ(crowd_->Velocity(id), NavVec3{});
    const NavVec3 held = crowd_->Position(id);
    // The condition is never true, so this simply runs 30 steps. The exact comparison after it
    // rules out even a slight drift.
    StepUntil(
        *crowd_, [] { return false; }, 30);
    EXPECT_EQ(crowd_->Position(id), held);

    ASSERT_TRUE(crowd_->SetDestination(id, {15.0f, 0.0f, 5.0f}));
    ASSERT_GT(WalkUntilArrived(id), 0);
    EXPECT_LT(Distance(crowd_->Position(id), {15.0f, 0.0f, 5.0f}), 0.06f);
}

TEST_F(NavCrowdTest, WarpMovesAtOnceDropsThePathAndRefusesPlacesOffTheMesh) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 10.0f});
    ASSERT_TRUE(crowd_->SetDestination(id, {50.0f, 0.0f, 10.0f}));
    StepUntil(
        *crowd_, [&] { return crowd_->IsWalking(id); }, 50);

    // The point is free ground, so the agent lands on it nearly exactly. The path is gone before
    // the next update.
    ASSERT_TRUE(crowd_->Warp(id, {10.0f, 0.0f, 50.0f}));
    EXPECT_LT(Distance(crowd_->Position(id), {10.0f, 0.0f, 50.0f}), 1e-3f);
    EXPECT_FALSE(crowd_->HasPath(id));
    EXPECT_FALSE(crowd_->IsWalking(id));
    // Were the old destination still remembered, the agent would set off towards x 50 during these
    // steps.
    StepUntil(
        *crowd_, [] { return false; }, 20);
    EXPECT_LT(Distance(crowd_->Position(id), {10.0f, 0.0f, 50.0f}), 1e-3f);

    // Disabled agents can be placed too (the game places a pooled soldier before enabling it).
    crowd_->SetEnabled(id, false);
    ASSERT_TRUE(crowd_->Warp(id, {12.0f, 0.0f, 12.0f}));
    EXPECT_LT(Distance(crowd_->Position(id), {12.0f, 0.0f, 12.0f}), 1e-3f);
    // Into the wall: onto its rim. Far off the mesh: refused, the agent stays.
    ASSERT_TRUE(crowd_->Warp(id, {30.0f, 0.0f, 30.0f}));
    EXPECT_GT(DistanceToBox(crowd_->Position(id), wall_), 0.2f);
    const NavVec3 before = crowd_->Position(id);
    // The field ends at z 60, so this point is 240 m away from it. A refused warp must leave the
    // position exactly as it was.
    EXPECT_FALSE(crowd_->Warp(id, {30.0f, 0.0f, 300.0f}));
    EXPECT_EQ(crowd_->Position(id), before);
}

TEST_F(NavCrowdTest, StaleIdIsRejectedAndTheReusedSlotGetsANewGeneration) {
    const NavAgentId first = AddAt({10.0f, 0.0f, 10.0f});
    ASSERT_TRUE(crowd_->Remove(first));
    EXPECT_FALSE(crowd_->IsValid(first));
    // Removing twice must fail the second time and not free the place again.
    EXPECT_FALSE(crowd_->Remove(first));

    const NavAgentId second = AddAt({20.0f, 0.0f, 5.0f});
    // The freed place is handed out again, so only the generation separates the old id from the
    // new one.
    EXPECT_EQ(second.index1, first.index1);
    EXPECT_NE(second.generation, first.generation);
    EXPECT_TRUE(crowd_->IsValid(second));

    // Nothing done through the stale id reaches the new agent.
    for (const NavAgentId stale : {first, kNullNavAgentId}) {
        EXPECT_FALSE(crowd_->Warp(stale, {40.0f, 0.0f, 50.0f}));
        EXPECT_FALSE(crowd_->SetDestination(stale, {40.0f, 0.0f, 50.0f}));
        EXPECT_FALSE(crowd_->SetSpeed(stale, 1.0f));
        EXPECT_FALSE(crowd_->SetEnabled(stale, false));
        EXPECT_FALSE(crowd_->Stop(stale));
        EXPECT_EQ(crowd_->Position(stale), NavVec3{});
        EXPECT_EQ(crowd_->Speed(stale), 0.0f);
        EXPECT_FALSE(crowd_->HasPath(stale));
    }
    // An index far beyond the crowd's 64 places must be turned down by the range check, before any
    // agent is looked up.
    EXPECT_FALSE(crowd_->IsValid(NavAgentId{9999, 0}));
    // The false results above don't prove that nothing changed, so the new agent's position,
    // enabled state, speed and the agent count are compared with what they were.
    EXPECT_LT(Distance(crowd_->Position(second), {20.0f, 0.0f, 5.0f}), 1e-3f);
    EXPECT_TRUE(crowd_->IsEnabled(second));
    EXPECT_EQ(crowd_->Speed(second), 6.0f);
    EXPECT_EQ(crowd_->AgentCount(), 1);
}

TEST_F(NavCrowdTest, AgentLimitIsHonoured) {
    ScopedLogCapture log;
    NavCrowdSettings settings;
    settings.agentLimit = 3;
    // Created directly and next to the fixture's crowd; several crowds can share one mesh.
    auto small = NavCrowd::Create(*mesh_, settings);
    ASSERT_TRUE(small);
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(small->Add({5.0f + i, 0.0f, 5.0f}));
        EXPECT_FALSE(ids.back().IsNull());
    }
    EXPECT_TRUE(small->Add({9.0f, 0.0f, 5.0f}).IsNull());
    EXPECT_TRUE(small->Add({9.0f, 0.0f, 5.0f}).IsNull());
    // Two adds were refused but only one warning appears, so a game that keeps trying doesn't
    // flood the log.
    EXPECT_EQ(log->Count(LogLevel::Warning, "all 3 agent places"), 1);
    EXPECT_EQ(small->AgentCount(), 3);
    // Giving back one place makes room for exactly the agent that was refused before.
    small->Remove(ids[1]);
    EXPECT_FALSE(small->Add({9.0f, 0.0f, 5.0f}).IsNull());

    // The default crowd holds 2,600.
    auto full = NavCrowd::Create(*mesh_);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->AgentLimit(), 2600);
    // Lays the agents out on a 1 m grid, x 1 to 50 and z 1 to 52; the last, i = 2599, goes to (50,
    // 52). Some grid points fall inside the wall, and those agents must be accepted too.
    for (int i = 0; i < 2600; ++i) {
        ASSERT_FALSE(
            full->Add({1.0f + static_cast<float>(i % 50), 0.0f, 1.0f + static_cast<float>(i / 50)}).IsNull());
    }
    EXPECT_TRUE(full->Add({5.0f, 0.0f, 5.0f}).IsNull());
    // One step with every place taken must run through without losing an agent.
    full->Update(nav_test::kStep);
    EXPECT_EQ(full->AgentCount(), 2600);
}

TEST_F(NavCrowdTest, ArrivedAgentsAreParkedKeepTheirAnswersAndResume) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 5.0f});
    // A stopping distance above zero leaves the parked agent short of its end, so the remaining
    // distance checked below has a value to keep.
    crowd_->SetStoppingDistance(id, 1.0f);
    ASSERT_TRUE(crowd_->SetDestination(id, {15.0f, 0.0f, 5.0f}));
    ASSERT_GT(WalkUntilArrived(id), 0);
    EXPECT_FALSE(crowd_->IsWalking(id));
    EXPECT_EQ(crowd_->WalkingAgentCount(), 0);

    const NavVec3 parkedAt = crowd_->Position(id);
    // Parked agents aren't walking, yet queries must go on answering as on arrival: path present,
    // nothing pending, and the distance left to the end unchanged.
    for (int i = 0; i < 25; ++i) {
        crowd_->Update(nav_test::kStep);
        EXPECT_EQ(crowd_->Position(id), parkedAt);
        EXPECT_TRUE(crowd_->HasPath(id));
        EXPECT_FALSE(crowd_->PathPending(id));
        EXPECT_LE(crowd_->RemainingDistance(id), 1.0f);
        EXPECT_NEAR(crowd_->RemainingDistance(id), Distance(parkedAt, {15.0f, 0.0f, 5.0f}), 1e-4f);
    }

    const NavVec3 next{15.0f, 0.0f, 50.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, next));
    // Before the next update the new destination is only queued. The old path no longer counts,
    // and the remaining distance falls back to the straight line, here about 45 m.
    EXPECT_TRUE(crowd_->PathPending(id));
    EXPECT_FALSE(crowd_->HasPath(id));
    EXPECT_NEAR(crowd_->RemainingDistance(id), Distance(parkedAt, next), 1e-3f);
    // A single step is enough to finish this search and set the parked agent walking again.
    crowd_->Update(nav_test::kStep);
    EXPECT_TRUE(crowd_->IsWalking(id));
    EXPECT_TRUE(crowd_->HasPath(id));
    ASSERT_GT(WalkUntilArrived(id), 0);
    EXPECT_LE(Distance(crowd_->Position(id), next), 1.0f + 1e-3f);

    // A destination already within the stopping distance needs no walk at all.
    ASSERT_TRUE(crowd_->SetDestination(id, crowd_->Position(id) + NavVec3{0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(Arrived(*crowd_, id));
    EXPECT_FALSE(crowd_->IsWalking(id));
}

TEST_F(NavCrowdTest, AgentAddedInsideAnObstacleStandsOnTheNearestReachablePointAndWalks) {
    ScopedLogCapture log;
    // The exact centre of the wall. The nearest walkable points lie about 1.5 m to either side,
    // the half width of 1 plus the radius of 0.5.
    const NavAgentId id = AddAt({30.0f, 0.0f, 30.0f});
    ASSERT_TRUE(crowd_->IsValid(id));
    const NavVec3 start = crowd_->Position(id);
    EXPECT_GT(DistanceToBox(start, wall_), 0.2f);
    EXPECT_LT(HorizontalDistance(start, {30.0f, 0.0f, 30.0f}), 2.0f);  // half the wall's width and a radius
    ASSERT_TRUE(crowd_->SetDestination(id, {30.0f, 0.0f, 50.0f}));
    ASSERT_GT(WalkUntilArrived(id), 0);

    // This point is 240 m beyond the field, far outside the 10 m in which Add looks for ground, so
    // the caller gets a null id and the log names the reason.
    EXPECT_TRUE(crowd_->Add({30.0f, 0.0f, 300.0f}).IsNull());
    EXPECT_TRUE(log->Contains("no walkable ground within 10 m"));
}

TEST_F(NavCrowdTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
    const NavAgentId id = AddAt({50.0f, 0.0f, 5.0f});
    // The point lies on the island, which has ground but no connection to the field.
    ASSERT_TRUE(crowd_->SetDestination(id, {75.0f, 0.0f, 5.0f}));
    ASSERT_GT(WalkUntilArrived(id), 0);
    // The field ends at x 60 and the mesh about a radius before that, near 59.5. The path end
    // reports this replacement point, and arrival is judged against it rather than the point asked
    // for.
    EXPECT_NEAR(crowd_->Position(id).x, 59.4f, 0.5f);
    EXPECT_NEAR(crowd_->PathEnd(id).x, 59.4f, 0.5f);
    EXPECT_TRUE(crowd_->HasPath(id));
}

TEST_F(NavCrowdTest, WalkerShovesParkedAgentsAsideAndASquadSentToOnePointSettlesRoundIt) {
    // Stands right on the walker's straight line from x 20 to x 40.
    const NavAgentId standing = AddAt({30.0f, 0.0f, 10.0f});
    const NavAgentId walker = AddAt({20.0f, 0.0f, 10.0f});
    ASSERT_TRUE(crowd_->SetDestination(walker, {40.0f, 0.0f, 10.0f}));
    ASSERT_GT(WalkUntilArrived(walker), 0);
    EXPECT_GT(Distance(crowd_->Position(standing), {30.0f, 0.0f, 10.0f}), 0.3f);
    // Being shoved must not push an agent off the mesh: its position has to lie within 1 cm of
    // walkable ground.
    EXPECT_TRUE(mesh_->FindNearestPoint(crowd_->Position(standing), 0.01f).has_value());
    EXPECT_FALSE(crowd_->IsWalking(standing));

    // Twenty soldiers sent to one gathering point must not shove each other forever: each arrives
    // or, held off by the others, halts and drops its path. They end gathered round the point.
    std::vector<NavAgentId> squad;
    const NavVec3 point{15.0f, 0.0f, 55.0f};
    // Two rows of ten, x from 5 to 23 in steps of 2, at z 45 and z 48; i / 10 is an integer
    // division and picks the row.
    for (int i = 0; i < 20; ++i) {
        squad.push_back(AddAt({5.0f + 2.0f * static_cast<float>(i % 10), 0.0f, 45.0f + 3.0f * (i / 10)}));
        ASSERT_TRUE(crowd_->SetDestination(squad.back(), point));
    }
    // Counts the whole crowd, so the two earlier agents must be at rest as well.
    const int steps = StepUntil(
        *crowd_, [&] { return crowd_->WalkingAgentCount() == 0; }, 3000);
    ASSERT_GT(steps, 0);
    float closestPair = 1e9f;
    for (std::size_t i = 0; i < squad.size(); ++i) {
        const NavAgentId id = squad[i];
        // The second form is an agent that gave up: its path is dropped, and the remaining
        // distance is zero although it may stand metres from the point.
        EXPECT_TRUE(Arrived(*crowd_, id) || (!crowd_->HasPath(id) && crowd_->RemainingDistance(id) == 0.0f));
        EXPECT_LT(Distance(crowd_->Position(id), point), 4.0f);
        // Starts at i + 1 so that each pair is measured once and no agent is compared with itself.
        for (std::size_t j = i + 1; j < squad.size(); ++j) {
            closestPair = std::min(closestPair, Distance(crowd_->Position(id), crowd_->Position(squad[j])));
        }
    }
    EXPECT_GT(closestPair, 0.3f);  // not piled onto one spot
}

TEST_F(NavCrowdTest, ChasingAMovingTargetAdjustsThePathWithoutNewSearches) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 50.0f});
    NavVec3 target{10.0f, 0.0f, 50.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, target));
    // Lets the first search finish, so that the count below covers the retargeting alone.
    crowd_->Update(nav_test::kStep);
    int pendingAfterRetarget = 0;
    for (int step = 0; step < 700; ++step) {
        target.x = std::min(target.x + 3.0f * nav_test::kStep, 50.0f);
        crowd_->SetDestination(id, target);
        // Read between SetDestination and Update, the moment at which a queued search would be
        // visible.
        pendingAfterRetarget += crowd_->PathPending(id) ? 1 : 0;
        crowd_->Update(nav_test::kStep);
    }
    // Only the occasional background re-plan of the stretched corridor waits for a search.
    EXPECT_LT(pendingAfterRetarget, 30);
    // The agent moves at 6 m/s and the target at 3, so it may have caught up already, and then
    // there is no walk left to wait for.
    if (!Arrived(*crowd_, id)) {
        ASSERT_GT(WalkUntilArrived(id), 0);
    }
    EXPECT_LT(Distance(crowd_->Position(id), {50.0f, 0.0f, 50.0f}), 0.06f);
}

TEST_F(NavCrowdTest, RemainingDistanceOfAWalkerFollowsEveryStepAndEveryMoveOfItsEnd) {
    // On open ground the path is straight, so what is left is the straight distance to the end,
    // whatever was asked before (the crowd keeps the last answer until the walker changes).
    const NavAgentId id = AddAt({5.0f, 0.0f, 50.0f});
    NavVec3 end{25.0f, 0.0f, 50.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, end));
    // Captures end by reference, so each call compares against the destination as it stands at
    // that moment.
    auto expectStraight = [&](const char* when) {
        EXPECT_NEAR(crowd_->RemainingDistance(id), Distance(crowd_->Position(id), end), 1e-3f) << when;
    };
    StepUntil(
        *crowd_, [&] { return crowd_->IsWalking(id) && crowd_->Position(id).x > 8.0f; }, 500);
    ASSERT_TRUE(crowd_->IsWalking(id));
    // Asks before and after each change without a pause, so an answer kept from before the step or
    // the move would differ from the straight distance and fail.
    for (int round = 0; round < 3; ++round) {
        expectStraight("after a step");
        crowd_->Update(nav_test::kStep);
        expectStraight("after the next step");
        end.x += 1.5f;  // a chased target: the corridor's end moves, no new search
        ASSERT_TRUE(crowd_->SetDestination(id, end));
        ASSERT_FALSE(crowd_->PathPending(id));
        expectStraight("after the end moved");
        crowd_->Update(nav_test::kStep);
    }
    // Far away: a new search, then a new corridor.
    end = {10.0f, 0.0f, 55.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, end));
    StepUntil(
        *crowd_, [&] { return !crowd_->PathPending(id) && crowd_->IsWalking(id); }, 100);
    expectStraight("on the new corridor");
}

TEST_F(NavCrowdTest, EveryMoveOfAChasedTargetLandsWhereSnappingWouldPutIt) {
    // A target held a little above the ground, moving along the wall and past its end: the path end
    // follows it on the ground, the way a fresh destination is put onto the mesh.
    const NavAgentId id = AddAt({20.0f, 0.0f, 10.0f});
    // The x moves at 1 m/s and reaches 29 after 4 s; z moves at 4 m/s and reaches 45 after 5.75 s.
    // From about x 28.5 the target is inside the margin the mesh keeps from the wall, so its end
    // must be pushed sideways until z passes the wall's end.
    NavVec3 target{25.0f, 0.3f, 22.0f};
    ASSERT_TRUE(crowd_->SetDestination(id, target));
    crowd_->Update(nav_test::kStep);
    int checked = 0;
    for (int step = 0; step < 400; ++step) {
        target.z = std::min(target.z + 4.0f * nav_test::kStep, 45.0f);
        target.x = std::min(target.x + 1.0f * nav_test::kStep, 29.0f);
        ASSERT_TRUE(crowd_->SetDestination(id, target));
        if (crowd_->HasPath(id) && !crowd_->PathPending(id)) {
            // Serves as the reference: the same raw target, snapped afresh by the mesh and
            // independent of the crowd's own tracking.
            const auto snapped = mesh_->FindNearestPoint(target, 10.0f);
            ASSERT_TRUE(snapped.has_value());
            EXPECT_LT(Distance(crowd_->PathEnd(id), *snapped), 1e-3f) << step;
            ++checked;
        }
        crowd_->Update(nav_test::kStep);
    }
    // Steps without a settled path are skipped above, so this makes sure the comparison really ran
    // for most of the 400.
    EXPECT_GT(checked, 300);
}

TEST_F(NavCrowdTest, FarNewDestinationTurnsAWalkerAroundInsteadOfExtendingItsPath) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 50.0f});
    ASSERT_TRUE(crowd_->SetDestination(id, {55.0f, 0.0f, 50.0f}));
    StepUntil(
        *crowd_, [&] { return crowd_->Position(id).x > 20.0f; }, 500);
    ASSERT_TRUE(crowd_->SetDestination(id, {5.0f, 0.0f, 52.0f}));
    // Tracked only from the new order onwards. At 6 m/s and 30 m/s² braking takes 36 / 60 = 0.6 m,
    // so 22 leaves room beyond the 20 m mark.
    float furthestX = 0.0f;
    const int steps = StepUntil(
        *crowd_, [&] { return Arrived(*crowd_, id); }, 2000,
        [&] { furthestX = std::max(furthestX, crowd_->Position(id).x); });
    ASSERT_GT(steps, 0);
    EXPECT_LT(furthestX, 22.0f);  // braking distance at 6 m/s and 30 m/s², not a trip to the old end
}

TEST_F(NavCrowdTest, LongSearchesSpreadOverStepsWhileTheAgentWaitsInPlace) {
    NavCrowdSettings settings;
    // The smallest search budget, so that a route round the wall can't be found within one step.
    settings.pathSearchIterationsPerStep = 1;
    // Replaces the fixture's crowd before any agent is added. The agent limit is untouched and so
    // becomes 64 again.
    crowd_ = MakeCrowd(settings);
    const NavAgentId id = AddAt({20.0f, 0.0f, 30.0f});
    const NavVec3 start = crowd_->Position(id);
    ASSERT_TRUE(crowd_->SetDestination(id, {40.0f, 0.0f, 30.0f}));
    int pendingSteps = 0;
    while (crowd_->PathPending(id) && pendingSteps < 1000) {
        crowd_->Update(nav_test::kStep);
        ++pendingSteps;
        // Checked again after the update, because the step that completes the search may already
        // move the agent.
        if (crowd_->PathPending(id)) {
            EXPECT_EQ(crowd_->Position(id), start);
            EXPECT_FALSE(crowd_->HasPath(id));
        }
    }
    EXPECT_GT(pendingSteps, 2);
    ASSERT_GT(WalkUntilArrived(id), 0);
}

TEST_F(NavCrowdTest, DisabledAgentRefusesDestinationsUntilEnabled) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 5.0f});
    ASSERT_TRUE(crowd_->SetDestination(id, {50.0f, 0.0f, 5.0f}));
    StepUntil(
        *crowd_, [&] { return crowd_->Position(id).x > 10.0f; }, 500);
    // Disabling acts like a stop: path and velocity are gone at once, before any update.
    ASSERT_TRUE(crowd_->SetEnabled(id, false));
    EXPECT_FALSE(crowd_->IsEnabled(id));
    EXPECT_FALSE(crowd_->HasPath(id));
    EXPECT_EQ(crowd_->Velocity(id), NavVec3{});
    EXPECT_FALSE(crowd_->SetDestination(id, {50.0f, 0.0f, 5.0f}));
    const NavVec3 held = crowd_->Position(id);
    StepUntil(
        *crowd_, [] { return false; }, 20);
    EXPECT_EQ(crowd_->Position(id), held);

    ASSERT_TRUE(crowd_->SetEnabled(id, true));
    // Enabling doesn't bring back the dropped path, so the destination has to be given again.
    ASSERT_TRUE(crowd_->SetDestination(id, {50.0f, 0.0f, 5.0f}));
    ASSERT_GT(WalkUntilArrived(id), 0);
}

TEST_F(NavCrowdTest, ParametersAreClampedToSaneValues) {
    const NavAgentId id = AddAt({5.0f, 0.0f, 5.0f});
    // Above the largest radius the crowd's settings allow, so it is cut down to that limit.
    crowd_->SetRadius(id, 5.0f);
    EXPECT_EQ(crowd_->Radius(id), NavCrowdSettings{}.maxAgentRadius);
    crowd_->SetSpeed(id, -3.0f);
    EXPECT_EQ(crowd_->Speed(id), 0.0f);
    // NaN fails ordinary range comparisons and needs its own handling. AddAt left the height at
    // its default, so the check holds whether NaN is ignored or replaced by the default.
    crowd_->SetHeight(id, NAN);
    EXPECT_EQ(crowd_->Height(id), NavAgentParams{}.height);
    // Values within range must come back exactly as given.
    crowd_->SetStoppingDistance(id, 1.5f);
    EXPECT_EQ(crowd_->StoppingDistance(id), 1.5f);
    crowd_->SetAcceleration(id, 12.0f);
    EXPECT_EQ(crowd_->Acceleration(id), 12.0f);
}

}  // namespace
}  // namespace orc
