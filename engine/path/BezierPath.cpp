/*
 * Builds cubic curves from control points or waypoints and tells where a traveller is, and which
 * way it heads, after a given distance. For usable input the factories end in the private
 * constructor, which counts the segments and fills a cumulative distance table and a straight flag
 * per segment. A distance query wraps its argument, has Locate search the table for a segment and
 * parameter, and evaluates the segment there. No method edits the points afterwards, so table and
 * flags stay in step with them; a transformed path is built anew.
 */
#include "engine/path/BezierPath.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"

namespace orc {

BezierPath::BezierPath(std::vector<Vec3> points, bool closed) : points_(std::move(points)), closed_(closed) {
    const int n = static_cast<int>(points_.size());
    // Seven open points give (7 - 1) / 3 = 2 segments, six closed points 6 / 3 = 2. An open path
    // of one point or none has 0 segments, since -1 / 3 truncates to 0.
    segments_ = closed_ ? n / 3 : (n - 1) / 3;
    BuildTable();
}

BezierPath BezierPath::FromControlPoints(std::vector<Vec3> points, bool closed) {
    const std::size_t n = points.size();
    const bool valid = closed ? (n >= 3 && n % 3 == 0) : (n >= 1 && n % 3 == 1);
    if (!valid) {
        Log::Error("A Bezier path needs " + std::string(closed ? "3n points (closed)" : "3n + 1 points") +
                   " (anchors and two handles per segment) but got " + std::to_string(n) +
                   "; the path is left empty");
        return {};
    }
    return BezierPath(std::move(points), closed);
}

BezierPath BezierPath::ThroughPoints(const std::vector<Vec3>& waypoints, bool closed) {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0)
        return {};
    if (n == 1)
        return BezierPath({waypoints[0]}, false);
    if (n == 2)
        closed = false;  // there and back over the same line is no loop
    // Neighbours of the ends of an open curve are mirrored, so the curve leaves its first
    // waypoint heading for the second.
    auto at = [&](int i) {
        // Adding n before the second remainder keeps the index from going negative: with n = 4, i
        // = -1 becomes (-1 + 4) % 4 = 3.
        if (closed)
            return waypoints[static_cast<std::size_t>((i % n + n) % n)];
        if (i < 0)
            return waypoints[0] * 2.0f - waypoints[1];
        if (i >= n)
            return waypoints[static_cast<std::size_t>(n - 1)] * 2.0f -
                   waypoints[static_cast<std::size_t>(n - 2)];
        return waypoints[static_cast<std::size_t>(i)];
    };
    std::vector<Vec3> points;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Vec3 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        points.push_back(p1);
        // With waypoints at x = 0 and 3, the mirrored neighbours are -3 and 6, so the handles land
        // at 0 + 6 / 6 = 1 and 3 - 6 / 6 = 2. Those are the thirds, so two waypoints give a
        // straight segment.
        points.push_back(p1 + (p2 - p0) / 6.0f);
        points.push_back(p2 - (p3 - p1) / 6.0f);
    }
    // A closed path gets no such point: P leads its last segment back to the first anchor.
    if (!closed)
        points.push_back(waypoints.back());
    return BezierPath(std::move(points), closed);
}

BezierPath BezierPath::Polyline(const std::vector<Vec3>& waypoints, bool closed) {
    const int n = static_cast<int>(waypoints.size());
    if (n == 0)
        return {};
    if (n == 1)
        return BezierPath({waypoints[0]}, false);
    if (n == 2)
        closed = false;
    std::vector<Vec3> points;
    const int segments = closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        const Vec3 a = waypoints[static_cast<std::size_t>(i)];
        const Vec3 b = waypoints[static_cast<std::size_t>((i + 1) % n)];
        points.push_back(a);
        // Handles at the thirds make the position linear in t, which is what BuildTable tests for
        // when it flags a segment as straight.
        points.push_back(a + (b - a) / 3.0f);
        points.push_back(a + (b - a) * (2.0f / 3.0f));
    }
    if (!closed)
        points.push_back(waypoints.back());
    return BezierPath(std::move(points), closed);
}

int BezierPath::AnchorCount() const {
    if (points_.empty())
        return 0;
    return closed_ ? segments_ : segments_ + 1;
}

Vec3 BezierPath::Anchor(int index) const {
    if (points_.empty())
        return {};
    index = std::clamp(index, 0, AnchorCount() - 1);
    return points_[static_cast<std::size_t>(index * 3)];
}

// The index runs past the end just for k = 3 of a closed path's last segment: with six points,
// segment 1 asks for 1 * 3 + 3 = 6 and gets point 0. Callers keep `segment` within the path.
Vec3 BezierPath::P(int segment, int k) const {
    const std::size_t i = static_cast<std::size_t>(segment * 3 + k);
    return i < points_.size() ? points_[i] : points_[0];  // a closed path's last anchor is its first
}

Vec3 BezierPath::Evaluate(int segment, float t) const {
    if (points_.empty())
        return {};
    if (segments_ == 0)
        return points_[0];
    segment = std::clamp(segment, 0, segments_ - 1);
    t = Clamp01(t);
    if (!straight_.empty() && IsStraight(segment)) {
        // Returning the anchor itself avoids the rounding of a + (b - a), so adjoining segments
        // meet exactly.
        if (t >= 1.0f)
            return P(segment, 3);
        return P(segment, 0) + (P(segment, 3) - P(segment, 0)) * t;
    }
    const float u = 1.0f - t;
    return P(segment, 0) * (u * u * u) + P(segment, 1) * (3 * u * u * t) + P(segment, 2) * (3 * u * t * t) +
           P(segment, 3) * (t * t * t);
}

Vec3 BezierPath::Derivative(int segment, float t) const {
    if (segments_ == 0)
        return {};
    segment = std::clamp(segment, 0, segments_ - 1);
    t = Clamp01(t);
    const float u = 1.0f - t;
    return (P(segment, 1) - P(segment, 0)) * (3 * u * u) + (P(segment, 2) - P(segment, 1)) * (6 * u * t) +
           (P(segment, 3) - P(segment, 2)) * (3 * t * t);
}

// Entry s * kSamplesPerSegment + k holds the distance at parameter k / kSamplesPerSegment of
// segment s, and the leading 0 is the start. DistanceAtAnchor and Locate both rely on this layout.
// A single point leaves just that 0, hence length 0.
void BezierPath::BuildTable() {
    distances_.clear();
    straight_.assign(static_cast<std::size_t>(segments_), 0);
    if (points_.empty())
        return;
    distances_.reserve(static_cast<std::size_t>(segments_ * kSamplesPerSegment + 1));
    distances_.push_back(0);
    // The running sum is kept in double, so rounding to float affects single entries and does not
    // build up along a long path.
    double total = 0;
    for (int s = 0; s < segments_; ++s) {
        const Vec3 a = P(s, 0);
        const Vec3 b = P(s, 3);
        const float chord = Distance(a, b);
        // The tolerance grows with the chord, as float error does: 1e-4 for a chord of 10, but no
        // less than 1e-5 for short ones. Handles on the line but away from the thirds fail the
        // test, because t is then not proportional to distance.
        const float tolerance = 1e-5f * std::max(1.0f, chord);
        const bool straight = Distance(P(s, 1), a + (b - a) / 3.0f) <= tolerance &&
                              Distance(P(s, 2), a + (b - a) * (2.0f / 3.0f)) <= tolerance;
        straight_[static_cast<std::size_t>(s)] = straight ? 1 : 0;
        if (straight) {
            for (int k = 1; k <= kSamplesPerSegment; ++k) {
                distances_.push_back(
                    static_cast<float>(total + static_cast<double>(chord) * k / kSamplesPerSegment));
            }
            total += chord;
            continue;
        }
        Vec3 previous = a;
        double length = 0;
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            // Evaluate reads straight_ for this segment, so the flag has to be in place before
            // sampling starts.
            const Vec3 p = Evaluate(s, static_cast<float>(k) / kSamplesPerSegment);
            length += Distance(previous, p);
            distances_.push_back(static_cast<float>(total + length));
            previous = p;
        }
        total += length;
    }
}

float BezierPath::DistanceAtAnchor(int index) const {
    if (distances_.empty())
        return 0;
    index = std::clamp(index, 0, segments_);
    return distances_[static_cast<std::size_t>(index * kSamplesPerSegment)];
}

// A distance that falls exactly on an inner anchor belongs to the segment ending there, with t =
// 1, because the search stops at the first entry not below it. Distances under 0 give the start,
// those past the table the end.
void BezierPath::Locate(float distance, int& segment, float& t) const {
    segment = 0;
    t = 0;
    if (segments_ == 0 || distances_.size() < 2)
        return;
    // First sample at or beyond the distance; the point lies between it and the one before.
    auto it = std::lower_bound(distances_.begin() + 1, distances_.end(), distance);
    if (it == distances_.end()) {
        segment = segments_ - 1;
        t = 1;
        return;
    }
    // The search began at the second entry, so k is at least 1 and k - 1 is valid.
    const std::size_t k = static_cast<std::size_t>(it - distances_.begin());
    const float d0 = distances_[k - 1];
    const float d1 = distances_[k];
    // Equal neighbouring entries come from a stretch of no length; f = 0 then avoids dividing by
    // zero.
    const float f = d1 > d0 ? std::clamp((distance - d0) / (d1 - d0), 0.0f, 1.0f) : 0.0f;
    const float sample = static_cast<float>(k - 1) + f;
    // Halfway between entries 70 and 71, k = 71 and sample = 70.5, so the segment is 70 / 64 = 1
    // and t = (70.5 - 64) / 64, about 0.1.
    segment = std::min(static_cast<int>((k - 1) / kSamplesPerSegment), segments_ - 1);
    t = Clamp01((sample - static_cast<float>(segment * kSamplesPerSegment)) / kSamplesPerSegment);
}

int BezierPath::SegmentAtDistance(float distance) const {
    int segment;
    float t;
    Locate(distance, segment, t);
    return segment;
}

Vec3 BezierPath::PointAtDistance(float distance, EndOfPathInstruction rule) const {
    if (points_.empty())
        return {};
    distance = WrapPathDistance(distance, Length(), rule);
    int segment;
    float t;
    Locate(distance, segment, t);
    if (segments_ > 0 && IsStraight(segment)) {
        // Straight from the segment's start, so points on lines come out exact.
        const float start = DistanceAtAnchor(segment);
        const float span = DistanceAtAnchor(segment + 1) - start;
        // The first test also guards the division below against a segment of no length.
        if (span <= 0 || distance - start >= span)
            return P(segment, 3);
        return P(segment, 0) + (P(segment, 3) - P(segment, 0)) * ((distance - start) / span);
    }
    return Evaluate(segment, t);
}

Vec3 BezierPath::DirectionAtDistance(float distance, EndOfPathInstruction rule) const {
    if (segments_ == 0)
        return Vec3::Forward();
    bool returning = false;
    int segment;
    float t;
    Locate(WrapPathDistance(distance, Length(), rule, &returning), segment, t);
    Vec3 d = Derivative(segment, t);
    if (d.SqrLength() < 1e-12f) {
        // A handle sitting on its anchor leaves no tangent there; the chord still points the way.
        d = P(segment, 3) - P(segment, 0);
    }
    d = d.Normalized();
    // Still no direction means the segment starts and ends at the same point, so a fixed unit
    // vector stands in.
    if (d.SqrLength() < 1e-12f)
        return Vec3::Forward();
    return returning ? -d : d;
}

BezierPath BezierPath::Transformed(const Mat4& matrix) const {
    if (points_.empty())
        return {};
    // Carrying the control points over is enough for an affine transform, since each curve point
    // is a weighted mean of them. The constructor then redoes the straight flags too, as uneven
    // scaling can change the chords.
    std::vector<Vec3> moved;
    moved.reserve(points_.size());
    for (const Vec3& p : points_)
        moved.push_back(matrix.MultiplyPoint(p));
    return BezierPath(std::move(moved), closed_);
}

}  // namespace orc
