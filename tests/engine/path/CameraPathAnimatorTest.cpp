/*
 * Checks timed camera flights along waypoints, stepping a world by fixed frames. A flight is given
 * its waypoints and the object to move, and Play then puts that object at the start and lets
 * frames carry it on. Signals at the start and end are counted, so a missing or repeated
 * notification shows up. Further tests cover jumps, the animator's own space, stopped game time,
 * flights without length or duration, and a camera destroyed on the way.
 */
#include "engine/path/CameraPathAnimator.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "tests/engine/path/PathTestSupport.h"

namespace orc {
namespace {

class CameraPathAnimatorTest : public ::testing::Test {
protected:
    World world;
    // A sixteenth of a second is exact in binary, so 16 frames add up to exactly one second and
    // the tests can name the very frame in which a flight ends.
    FrameDriver driver{world, 1.0 / 16.0};
    GameObject& level = world.CreateObject("level");
    GameObject& camera = world.CreateObject("camera");
    CameraPathAnimator* flight = level.AddComponent<CameraPathAnimator>();
    int started = 0;
    int finished = 0;
    std::vector<bool> playingWhenFinished;
    // The connections are declared after the counters and the flight they use, so they are
    // destroyed, and thereby disconnected, before those are.
    ScopedConnection onStart = flight->AnimationStarted().Connect([this] { ++started; });
    ScopedConnection onEnd = flight->AnimationFinished().Connect([this] {
        ++finished;
        // Records the state seen from inside the handler: the flight must already have stopped
        // when it announces its end.
        playingWhenFinished.push_back(flight->IsPlaying());
    });

    // Evenly spaced on a line, so the flight's positions are easy to predict.
    void LineOf(int count) {
        std::vector<CameraWaypoint> points;
        for (int i = 0; i < count; ++i)
            points.push_back({{10.0f * static_cast<float>(i), 40, 0}, Quat::Identity()});
        flight->SetWaypoints(points);
        flight->SetAnimatedObject(&camera);
    }
};

TEST_F(CameraPathAnimatorTest, FliesEvenlyOverItsDurationAndNotifiesOnceAtEachEnd) {
    LineOf(3);
    flight->Play(4);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(flight->IsPlaying());
    ExpectNear(camera.transform().Position(), {0, 40, 0});
    // 20 units in 4 s is 5 units a second, so one second leads to x = 5. The next 24 frames make
    // it 2.5 s and x = 12.5, beyond waypoint 1 at x = 10.
    driver.Frames(16);
    ExpectNear(camera.transform().Position(), {5, 40, 0}, 1e-3f);
    EXPECT_EQ(flight->CurrentWaypointIndex(), 0);
    driver.Frames(24);
    ExpectNear(camera.transform().Position(), {12.5f, 40, 0}, 1e-3f);
    EXPECT_EQ(flight->CurrentWaypointIndex(), 1);
    // 63 frames in all, or 3.9375 s: one frame short of the end.
    driver.Frames(23);
    EXPECT_EQ(finished, 0);
    driver.Frames(1);  // 4 s
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(playingWhenFinished, (std::vector<bool>{false}));
    ExpectNear(camera.transform().Position(), {20, 40, 0});
    EXPECT_EQ(flight->CurrentWaypointIndex(), 2);
    driver.Frames(32);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(CameraPathAnimatorTest, JumpingToTheLastSegmentKeepsTheSpeedAndStillEnds) {
    LineOf(4);                                // 30 units over 9 s: 10 units take 3 s
    EXPECT_FALSE(flight->JumpToWaypoint(2));  // not flying
    flight->Play(9);
    driver.Frames(16);
    ASSERT_TRUE(flight->JumpToWaypoint(flight->WaypointCount() - 2));
    EXPECT_EQ(flight->CurrentWaypointIndex(), 2);
    ExpectNear(camera.transform().Position(), {20, 40, 0}, 1e-3f);
    // The jump leaves 10 units, which at the unchanged speed take 3 s, or 48 frames. The second
    // already flown does not count against them.
    driver.Frames(47);  // 2.9375 s
    EXPECT_EQ(finished, 0);
    driver.Frames(1);
    EXPECT_EQ(finished, 1);
    // Jumping straight to the end finishes in the next frame.
    flight->Play(9);
    // An index beyond the end is clamped to the last waypoint, here 3. The finish is not announced
    // inside the call but in the next frame.
    EXPECT_TRUE(flight->JumpToWaypoint(99));
    EXPECT_EQ(flight->CurrentWaypointIndex(), 3);
    EXPECT_EQ(finished, 1);
    driver.Frames(1);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(started, 2);
}

TEST_F(CameraPathAnimatorTest, WaypointsLieInTheAnimatorsSpaceAndCarryRotations) {
    level.transform().SetPosition({100, 0, 0});
    flight->SetWaypoints({{{0, 0, 0}, Quat::Identity()}, {{0, 0, 20}, Quat::Euler(0, 90, 0)}});
    flight->SetAnimatedObject(&camera);
    EXPECT_EQ(flight->Waypoints().size(), 2u);
    flight->Play(2);
    driver.Frames(16);
    // Halfway through the 2 s flight the local point is (0, 0, 10), and the level's position adds
    // 100 on x. The rotation is halfway as well, 45 of 90 degrees.
    ExpectNear(camera.transform().Position(), {100, 0, 10}, 1e-3f);
    EXPECT_NEAR(AngleBetween(camera.transform().Rotation(), Quat::Euler(0, 45, 0)), 0, 0.1f);
}

TEST_F(CameraPathAnimatorTest, TheGameClockHoldsTheFlightUnlessItRunsOnRealTime) {
    LineOf(2);
    world.time().timeScale = 0;
    flight->Play(1);
    // Two seconds of frames pass on a 1 s flight, yet scaled time stands still. After the switch
    // to real time the flight still needs its whole second, which is 16 frames.
    driver.Frames(32);
    EXPECT_TRUE(flight->IsPlaying());
    flight->SetUsesRealtime(true);
    driver.Frames(16);
    EXPECT_EQ(finished, 1);
}

TEST_F(CameraPathAnimatorTest, DegenerateFlightsEndInTheNextFrame) {
    flight->SetWaypoints({{{1, 2, 3}, Quat::Identity()}});
    flight->Play(5);  // moves its own object when no other is set
    ExpectNear(level.transform().Position(), {1, 2, 3});
    driver.Frames(1);
    EXPECT_EQ(finished, 1);
    LineOf(3);
    // A duration of zero leads to the end in one frame instead of dividing the path by no time.
    flight->Play(0);
    driver.Frames(1);
    EXPECT_EQ(finished, 2);
    ExpectNear(camera.transform().Position(), {21, 42, 3});  // the level now stands at (1, 2, 3)
}

TEST_F(CameraPathAnimatorTest, AFlightWhoseCameraIsDestroyedStopsQuietly) {
    LineOf(3);
    flight->Play(2);
    driver.Frames(4);
    world.Destroy(camera);
    // Four seconds, twice the flight's duration, so an end signal would have come by now if a
    // stopped flight still gave one.
    driver.Frames(64);
    EXPECT_FALSE(flight->IsPlaying());
    EXPECT_EQ(finished, 0);
}

}  // namespace
}  // namespace orc
