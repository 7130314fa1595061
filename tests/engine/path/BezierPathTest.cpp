/*
 * Checks the geometry of Bezier paths measured by distance travelled rather than by curve
 * parameter. Paths are made from straight legs, from waypoints to be passed through, or from raw
 * control points, and are then asked for points and directions along their length. Expected values
 * come from shapes whose length is known exactly, such as lines, a parabola and a quarter circle.
 * Other tests cover distances beyond either end, closed curves, unusable input and paths moved
 * into another space.
 */
#include "engine/path/BezierPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "tests/engine/path/PathTestSupport.h"

namespace orc {
namespace {

TEST(BezierPathTest, PointsOnAStraightPathAreExact) {
    const BezierPath path = BezierPath::Polyline({{0, 0, 0}, {10, 0, 0}, {10, 0, 5}});
    EXPECT_FLOAT_EQ(path.Length(), 15.0f);
    EXPECT_EQ(path.PointAtDistance(3, EndOfPathInstruction::Stop), (Vec3{3, 0, 0}));
    // The first leg is 10 long, so distance 12 lies 2 along the second leg, at (10, 0, 2).
    EXPECT_EQ(path.PointAtDistance(12, EndOfPathInstruction::Stop), (Vec3{10, 0, 2}));
    EXPECT_EQ(path.PointAtDistance(15, EndOfPathInstruction::Stop), (Vec3{10, 0, 5}));
    ExpectNear(path.DirectionAtDistance(3), {1, 0, 0});
    ExpectNear(path.DirectionAtDistance(12), {0, 0, 1});
    // Evenly spaced waypoints on a line make a straight smooth curve with even speed, too.
    const BezierPath smooth = BezierPath::ThroughPoints({{0, 0, 0}, {0, 2, 0}, {0, 4, 0}, {0, 6, 0}});
    // Three gaps of 2 units give a length of 6.
    EXPECT_FLOAT_EQ(smooth.Length(), 6.0f);
    ExpectNear(smooth.PointAtDistance(4.5f), {0, 4.5f, 0}, 1e-5f);
}

TEST(BezierPathTest, LengthOfAKnownCurve) {
    // The parabola y = x² from 0 to 1 as a cubic: its arc length is √5/2 + asinh(2)/4.
    const BezierPath parabola =
        BezierPath::FromControlPoints({{0, 0, 0}, {1.0f / 3, 0, 0}, {2.0f / 3, 1.0f / 3, 0}, {1, 1, 0}});
    // About 1.118 + 0.361 = 1.479. The control points make x equal to the parameter t and y equal
    // to t², so the cubic is the parabola itself and not an approximation.
    const float exact = std::sqrt(5.0f) / 2.0f + std::asinh(2.0f) / 4.0f;
    EXPECT_NEAR(parabola.Length(), exact, 1e-4f);
    // Half the length along lies on the curve, past the parameter midpoint (the curve speeds up).
    const Vec3 mid = parabola.PointAtDistance(exact / 2, EndOfPathInstruction::Stop);
    // The point must satisfy y = x², which checks that it is on the curve without needing to know
    // where the half length falls.
    EXPECT_NEAR(mid.y, mid.x * mid.x, 1e-5f);
    EXPECT_GT(mid.x, 0.5f);
    // A quarter circle of radius 10 from the usual four-handle arc: within its 0.03 % error.
    constexpr float k = 0.5522847f * 10;
    const BezierPath arc = BezierPath::FromControlPoints({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}});
    // The exact quarter circle is about 15.708 long.
    EXPECT_NEAR(arc.Length(), kPi * 10 / 2, 0.01f);
}

TEST(BezierPathTest, EndOfPathRules) {
    const BezierPath line = BezierPath::Polyline({{0, 0, 0}, {10, 0, 0}});
    struct Case {
        EndOfPathInstruction rule;
        float distance;
        float x;
        float directionX;
    };
    // On a path of length 10, Loop wraps the distance: -3 becomes 7, 23 becomes 3, and exactly 10
    // is already the start again. Reverse runs back and forth with a period of 20: 13 is 3 back
    // from the end, so x is 7 and the direction is -1, while 24 is 4 into the next forward run.
    // Exactly 10 still counts as forward. Stop clamps to the nearer end and keeps the forward
    // direction.
    const Case cases[] = {
        {EndOfPathInstruction::Loop, -3, 7, 1},     {EndOfPathInstruction::Loop, 4, 4, 1},
        {EndOfPathInstruction::Loop, 10, 0, 1},     {EndOfPathInstruction::Loop, 23, 3, 1},
        {EndOfPathInstruction::Reverse, -3, 3, -1}, {EndOfPathInstruction::Reverse, 4, 4, 1},
        {EndOfPathInstruction::Reverse, 10, 10, 1}, {EndOfPathInstruction::Reverse, 13, 7, -1},
        {EndOfPathInstruction::Reverse, 24, 4, 1},  {EndOfPathInstruction::Stop, -3, 0, 1},
        {EndOfPathInstruction::Stop, 4, 4, 1},      {EndOfPathInstruction::Stop, 13, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rule " + std::to_string(static_cast<int>(c.rule)) + " at " +
                     std::to_string(c.distance));
        ExpectNear(line.PointAtDistance(c.distance, c.rule), {c.x, 0, 0});
        ExpectNear(line.DirectionAtDistance(c.distance, c.rule), {c.directionX, 0, 0});
    }
}

TEST(BezierPathTest, ASmoothCurvePassesThroughEveryWaypoint) {
    const std::vector<Vec3> waypoints{{0, 0, 0}, {4, 0, 3}, {8, 2, 0}, {12, 0, -3}};
    const BezierPath open = BezierPath::ThroughPoints(waypoints);
    ASSERT_EQ(open.AnchorCount(), 4);
    for (int i = 0; i < 4; ++i) {
        // Anchors are the waypoints themselves, so the distance stored for anchor i must lead back
        // to waypoint i.
        ExpectNear(open.PointAtDistance(open.DistanceAtAnchor(i), EndOfPathInstruction::Stop),
                   waypoints[static_cast<std::size_t>(i)], 1e-3f);
    }
    EXPECT_FLOAT_EQ(open.DistanceAtAnchor(3), open.Length());
    // A closed curve comes back to its start without a kink.
    const BezierPath closed = BezierPath::ThroughPoints(waypoints, true);
    // Four waypoints have three segments between them; closing the curve adds a fourth from the
    // last back to the first.
    EXPECT_EQ(closed.SegmentCount(), 4);
    EXPECT_GT(closed.Length(), open.Length());
    ExpectNear(closed.PointAtDistance(closed.Length(), EndOfPathInstruction::Stop), waypoints[0], 1e-3f);
    // Sampled just before the end, the direction still belongs to the closing segment. Matching it
    // with the direction at 0 shows that the join is smooth.
    ExpectNear(closed.DirectionAtDistance(closed.Length() - 1e-3f, EndOfPathInstruction::Stop),
               closed.DirectionAtDistance(0), 1e-2f);
}

TEST(BezierPathTest, BadControlPointsGiveAnEmptyPathAndAClearMessage) {
    ScopedLogCapture log;
    // Valid counts are 4, 7, 10 and so on, since each further cubic shares its first point with
    // the one before. Three points do not complete even one segment.
    const BezierPath path = BezierPath::FromControlPoints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_TRUE(path.IsEmpty());
    EXPECT_EQ(log->Count(LogLevel::Error, "3n + 1 points"), 1);
    EXPECT_TRUE(log->Contains("got 3"));
    EXPECT_EQ(path.Length(), 0.0f);
    // An empty path answers with a default vector, so callers may sample it without checking
    // first.
    EXPECT_EQ(path.PointAtDistance(5), (Vec3{}));
    // One waypoint: a path of no length that stays on it.
    const BezierPath dot = BezierPath::ThroughPoints({{1, 2, 3}});
    EXPECT_EQ(dot.Length(), 0.0f);
    EXPECT_EQ(dot.PointAtDistance(7, EndOfPathInstruction::Reverse), (Vec3{1, 2, 3}));
}

TEST(BezierPathTest, TransformedPathsAreMeasuredInTheirNewSpace) {
    const BezierPath line = BezierPath::Polyline({{0, 0, 0}, {1, 0, 0}});
    // The length is measured again after the transform: scaling x by 3 turns 1 unit into 3, and
    // distance 1.5 is then the middle of the line.
    const BezierPath stretched = line.Transformed(Mat4::TRS({0, 0, 0}, Quat::Identity(), {3, 1, 1}));
    EXPECT_FLOAT_EQ(stretched.Length(), 3.0f);
    ExpectNear(stretched.PointAtDistance(1.5f), {1.5f, 0, 0});
}

}  // namespace
}  // namespace orc
