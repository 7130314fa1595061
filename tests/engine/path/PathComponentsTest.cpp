/*
 * Checks the two path components inside a running world: one holds a curve that moves with its
 * object, the other carries its own object along such a curve. The curve is defined in local space
 * and measured in world space, so moving, turning or scaling the object, or moving its parent,
 * changes the answers. A follower adds speed times scaled frame time to its distance each frame
 * and asks the path for the point there. The order of calls matters where tests change time scale
 * or path midway, as distance carries over.
 */
#include <gtest/gtest.h>

#include "engine/core/FrameDriver.h"
#include "engine/core/World.h"
#include "engine/path/PathCreator.h"
#include "engine/path/PathFollower.h"
#include "tests/engine/path/PathTestSupport.h"

namespace orc {
namespace {

class PathComponentsTest : public ::testing::Test {
protected:
    World world;
    FrameDriver driver{world, 1.0 / 16.0};
    GameObject& pathObject = world.CreateObject("path");
    PathCreator* path = pathObject.AddComponent<PathCreator>(BezierPath::Polyline({{0, 0, 0}, {1, 0, 0}}));
};

TEST_F(PathComponentsTest, APathFollowsItsObjectMovedScaledAndTurned) {
    pathObject.transform().SetPosition({5, 0, 0});
    pathObject.transform().SetLocalScale({2, 1, 1});
    pathObject.transform().SetRotation(Quat::AngleAxis(90, Vec3::Up()));
    EXPECT_FLOAT_EQ(path->Length(), 2.0f);  // measured in the world
    // The scale makes the path 2 long, and a quarter turn about the up axis swings +x round to -z.
    // Distance 1 is therefore one unit along -z from (5, 0, 0).
    ExpectNear(path->PointAtDistance(1, EndOfPathInstruction::Stop), {5, 0, -1});
    ExpectNear(path->DirectionAtDistance(1), {0, 0, -1});
    // A further turn adds to the one before, and the cached curve notices.
    pathObject.transform().Rotate(Vec3::Up(), 90);
    // After two quarter turns the path points along -x, so its end lies at 5 - 2 = 3.
    ExpectNear(path->PointAtDistance(2, EndOfPathInstruction::Stop), {3, 0, 0});
    // So does moving a parent.
    GameObject& parent = world.CreateObject("parent");
    // The parent still stands at the origin here, so attaching to it moves nothing; the change
    // comes from moving the parent afterwards.
    pathObject.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({0, 10, 0});
    ExpectNear(path->PointAtDistance(0), {5, 10, 0});
    // The local curve keeps its original length of 1, whatever the transforms do.
    ExpectNear(path->LocalPath().PointAtDistance(0.5f), {0.5f, 0, 0});
}

TEST_F(PathComponentsTest, AFollowerAdvancesBySpeedTimesFrameTime) {
    path->SetPath(BezierPath::Polyline({{0, 0, 0}, {10, 0, 0}}));
    GameObject& rider = world.CreateObject("rider");
    auto* follower = rider.AddComponent<PathFollower>(path);
    EXPECT_EQ(follower->Speed(), 5.0f);
    // Eight frames are half a second, and at speed 5 that is 2.5 units.
    driver.Frames(8);
    EXPECT_FLOAT_EQ(follower->DistanceTravelled(), 2.5f);
    ExpectNear(rider.transform().Position(), {2.5f, 0, 0});
    world.time().timeScale = 0;
    driver.Frames(8);
    EXPECT_FLOAT_EQ(follower->DistanceTravelled(), 2.5f);
    world.time().timeScale = 2;
    // Half a second at double time adds 5 units to the 2.5 already travelled.
    driver.Frames(8);
    ExpectNear(rider.transform().Position(), {7.5f, 0, 0});
    follower->ResetPath();
    // The distance starts again from 0 while the time scale is still 2: 5 × 2 / 16 = 0.625.
    driver.Frames(1);
    ExpectNear(rider.transform().Position(), {0.625f, 0, 0});
}

TEST_F(PathComponentsTest, AFollowerKeepsToItsEndOfPathRule) {
    path->SetPath(BezierPath::Polyline({{0, 0, 0}, {2, 0, 0}}));
    GameObject& stopper = world.CreateObject("stop");
    GameObject& bouncer = world.CreateObject("reverse");
    GameObject& looper = world.CreateObject("loop");
    auto* stop = stopper.AddComponent<PathFollower>(path);
    auto* reverse = bouncer.AddComponent<PathFollower>(path);
    auto* loop = looper.AddComponent<PathFollower>(path);
    stop->SetEndOfPath(EndOfPathInstruction::Stop);
    reverse->SetEndOfPath(EndOfPathInstruction::Reverse);
    reverse->SetOrientsAlongPath(true);
    loop->SetEndOfPath(EndOfPathInstruction::Loop);
    // The distance is past the end of a path of length 2. Stop stays at 2, Reverse has come back
    // to 4 - 2.8125 = 1.1875, and Loop has started again at 0.8125.
    driver.Frames(9);  // 2.8125 units travelled
    ExpectNear(stopper.transform().Position(), {2, 0, 0});
    ExpectNear(bouncer.transform().Position(), {1.1875f, 0, 0});
    ExpectNear(bouncer.transform().Forward(), {-1, 0, 0});  // facing the way back
    ExpectNear(looper.transform().Position(), {0.8125f, 0, 0});
}

TEST_F(PathComponentsTest, AFollowerWhosePathIsGoneStaysPut) {
    GameObject& rider = world.CreateObject("rider");
    rider.AddComponent<PathFollower>(path);
    driver.Frames(2);
    const Vec3 before = rider.transform().Position();
    // The path component goes with its object, while the follower was given a pointer to it. The
    // follower must notice that and leave its own object exactly where it was.
    world.Destroy(pathObject);
    driver.Frames(4);
    EXPECT_EQ(rider.transform().Position(), before);
}

}  // namespace
}  // namespace orc
