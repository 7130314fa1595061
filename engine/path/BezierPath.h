#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/path/EndOfPathInstruction.h"

namespace orc {

// A smooth curve made of cubic Bézier segments, queried by travelled distance.
//
// Representation: anchors the curve passes through, each pair joined by a cubic segment with
// two handles: a0, h0, h0', a1, h1, h1', a2, ... (3n + 1 points for n segments; a closed
// path has 3n points and its last segment runs back to a0). Designers can give the handles
// themselves or only waypoints: ThroughPoints fits a Catmull-Rom curve through them (handles
// a sixth of the neighbour-to-neighbour span away), Polyline joins them with straight lines.
//
// Distances are along the curve (arc length), from a table of 64 samples per segment, so a
// traveller at constant speed moves evenly however the handles bunch the parameter. A segment
// whose handles sit at its thirds (every Polyline segment, and smooth curves through evenly
// spaced waypoints on a line) is a straight line and is measured exactly.
class BezierPath {
public:
    static constexpr int kSamplesPerSegment = 64;

    // An empty path: no segments, length 0, every point the origin.
    BezierPath() = default;

    // From anchors and handles as described above. A wrong number of points is reported in
    // the log and gives an empty path.
    static BezierPath FromControlPoints(std::vector<Vec3> points, bool closed = false);
    // A smooth curve through every waypoint, in order. One waypoint gives a path of no length.
    static BezierPath ThroughPoints(const std::vector<Vec3>& waypoints, bool closed = false);
    // Straight lines between the waypoints.
    static BezierPath Polyline(const std::vector<Vec3>& waypoints, bool closed = false);

    bool IsEmpty() const { return points_.empty(); }
    bool IsClosed() const { return closed_; }
    int SegmentCount() const { return segments_; }
    // Anchors the curve passes through; a closed path's first anchor is not repeated.
    int AnchorCount() const;
    Vec3 Anchor(int index) const;
    const std::vector<Vec3>& ControlPoints() const { return points_; }

    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // Distance along the path at which the curve passes anchor `index` (clamped to the anchors;
    // a closed path's end is Length()).
    float DistanceAtAnchor(int index) const;
    // The segment a distance (already within 0..Length) lies in.
    int SegmentAtDistance(float distance) const;

    Vec3 PointAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // Unit direction of travel: along the curve, or against it on the way back of a ping-pong.
    Vec3 DirectionAtDistance(float distance, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const;
    // The same by the fraction 0..1 of the length.
    Vec3 PointAtFraction(float fraction, EndOfPathInstruction rule = EndOfPathInstruction::Loop) const {
        return PointAtDistance(fraction * Length(), rule);
    }

    // Point and derivative of segment `segment` at parameter t in 0..1.
    Vec3 Evaluate(int segment, float t) const;
    Vec3 Derivative(int segment, float t) const;

    // The same curve carried by a transform (moved, turned, scaled, even unevenly); lengths are
    // measured again in the new space.
    BezierPath Transformed(const Mat4& matrix) const;

private:
    BezierPath(std::vector<Vec3> points, bool closed);
    void BuildTable();
    // Segment and parameter at a distance within 0..Length.
    void Locate(float distance, int& segment, float& t) const;
    Vec3 P(int segment, int k) const;
    bool IsStraight(int segment) const { return straight_[static_cast<std::size_t>(segment)] != 0; }

    std::vector<Vec3> points_;
    bool closed_ = false;
    int segments_ = 0;
    std::vector<float> distances_;  // cumulative, kSamplesPerSegment per segment, plus the start
    std::vector<char> straight_;    // per segment
};

}  // namespace orc
