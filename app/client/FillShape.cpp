/*
 * Turns a fill method, amount and origin into the polygon of the unit square that stays visible.
 * Linear fills are written out as rectangles, while radial fills take a centre and start angle
 * from tables and pass them to Fan, which finds the outline by casting rays with Boundary. Angles
 * are in degrees up to Fan and in radians below it; y points up, so a clockwise fill is a negative
 * sweep.
 */
#include "app/client/FillShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orc::app {
namespace {

// Where a ray from `c` at angle `a` (radians) leaves the unit square.
Vec2 Boundary(Vec2 c, float a) {
    const float dx = std::cos(a), dy = std::sin(a);
    float t = std::numeric_limits<float>::infinity();
    // The nearest wall ahead of the ray wins. A ray along an edge, such as 90 degrees from (0, 0),
    // can get a tiny negative dx from rounding; without the threshold it would meet x = 0 at t = 0
    // and collapse onto the centre.
    if (dx > 1e-6f)
        t = std::min(t, (1 - c.x) / dx);
    if (dx < -1e-6f)
        t = std::min(t, -c.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1 - c.y) / dy);
    if (dy < -1e-6f)
        t = std::min(t, -c.y / dy);
    if (!std::isfinite(t))
        t = 0;
    return {std::clamp(c.x + dx * t, 0.0f, 1.0f), std::clamp(c.y + dy * t, 0.0f, 1.0f)};
}

std::vector<Vec2> Fan(Vec2 centre, float startDegrees, float sweepDegrees) {
    const float a0 = startDegrees * kDegToRad;
    const float sweep = sweepDegrees * kDegToRad;
    // Sample the start, the end and every corner in between: the boundary is straight between
    // corners, so nothing else is needed.
    std::vector<float> steps = {0.0f, 1.0f};
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
        const Vec2 d = corner - centre;
        // A corner that coincides with the centre, as in Radial90, has no direction to measure.
        if (d.Length() < 1e-6f)
            continue;
        float a = std::atan2(d.y, d.x) - a0;
        // Bring the corner's angle into the direction of the sweep, within one turn.
        const float turn = 2 * kPi;
        if (sweep >= 0) {
            while (a < 0)
                a += turn;
            while (a >= turn)
                a -= turn;
        } else {
            while (a > 0)
                a -= turn;
            while (a <= -turn)
                a += turn;
        }
        // Share of the sweep at which the corner is passed. Radial90 from corner 0, clockwise,
        // amount 0.75 sweeps -67.5 degrees from 90: corner (1, 1) lies at -45, so s = 0.67 and it
        // is kept, while (1, 0) at -90 gives 1.33 and is dropped.
        const float s = a / sweep;
        if (s > 0 && s < 1)
            steps.push_back(s);
    }
    // Corners were tested in a fixed order; sorting puts them in sweep order so the outline does
    // not cross itself.
    std::sort(steps.begin(), steps.end());
    std::vector<Vec2> polygon = {centre};
    for (float s : steps)
        polygon.push_back(Boundary(centre, a0 + sweep * s));
    return polygon;
}

}  // namespace

std::vector<Vec2> FillPolygon(FillMethod method, float amount, int origin, bool clockwise) {
    amount = Clamp01(amount);
    if (amount <= 0)
        return {};
    switch (method) {
        case FillMethod::Horizontal:
            if (origin % 2 == 0)
                return {{0, 0}, {amount, 0}, {amount, 1}, {0, 1}};
            return {{1 - amount, 0}, {1, 0}, {1, 1}, {1 - amount, 1}};
        case FillMethod::Vertical:
            if (origin % 2 == 0)
                return {{0, 0}, {1, 0}, {1, amount}, {0, amount}};
            return {{0, 1 - amount}, {1, 1 - amount}, {1, 1}, {0, 1}};
        case FillMethod::Radial90: {
            static constexpr Vec2 kCorners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kClockwiseStart[] = {90, 0, -90, 180};
            // The second modulo keeps a negative origin inside the table: -1 becomes 3.
            const int o = ((origin % 4) + 4) % 4;
            // A counter-clockwise fill starts where the full clockwise one ends, a quarter turn
            // lower: corner 0 runs from 90 down to 0, or from 0 up to 90.
            const float start = clockwise ? kClockwiseStart[o] : kClockwiseStart[o] - 90;
            return Fan(kCorners[o], start, (clockwise ? -90.0f : 90.0f) * amount);
        }
        case FillMethod::Radial180: {
            static constexpr Vec2 kEdges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kClockwiseStart[] = {180, 90, 0, -90};
            const int o = ((origin % 4) + 4) % 4;
            const float start = clockwise ? kClockwiseStart[o] : kClockwiseStart[o] - 180;
            return Fan(kEdges[o], start, (clockwise ? -180.0f : 180.0f) * amount);
        }
        case FillMethod::Radial360: {
            static constexpr float kStart[] = {-90, 0, 90, 180};
            const int o = ((origin % 4) + 4) % 4;
            return Fan({0.5f, 0.5f}, kStart[o], (clockwise ? -360.0f : 360.0f) * amount);
        }
    }
    return {};
}

float FanArea(const std::vector<Vec2>& polygon) {
    float area = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Shoelace sum, negative for clockwise polygons, hence the fabs at the end.
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area) * 0.5f;
}

}  // namespace orc::app
