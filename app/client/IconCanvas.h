#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace orc::app {

// A small square picture painted with anti-aliased shapes. Coordinates are fractions of the
// side, x to the right and y downwards, (0.5, 0.5) the centre. Shapes are given as signed
// distance functions (negative inside), which makes outlines and unions one-liners.
class IconCanvas {
public:
    explicit IconCanvas(int size) : size_(size), rgba_(static_cast<std::size_t>(size * size) * 4, 0) {}

    int Size() const { return size_; }
    const std::vector<std::uint8_t>& Pixels() const { return rgba_; }
    // The average colour of what was painted, weighted by coverage.
    Color AverageColor() const;

    // Paints where `distance(p) < 0`, blended over what is there. `top` and `bottom` make a
    // vertical gradient.
    template <typename Distance>
    void Fill(Distance distance, Color top, Color bottom) {
        const float pixel = 1.0f / static_cast<float>(size_);
        for (int y = 0; y < size_; ++y) {
            const float fy = (static_cast<float>(y) + 0.5f) * pixel;
            const Color c = Mix(top, bottom, fy);
            for (int x = 0; x < size_; ++x) {
                const Vec2 p{(static_cast<float>(x) + 0.5f) * pixel, fy};
                const float d = distance(p) / pixel;  // in pixels
                const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (coverage > 0)
                    Blend(x, y, c, coverage);
            }
        }
    }
    template <typename Distance>
    void Fill(Distance distance, Color color) {
        Fill(distance, color, color);
    }
    // The shape with a dark edge of `width` around it, as the game's icons are drawn.
    template <typename Distance>
    void Outlined(Distance distance, Color top, Color bottom, float width = 0.035f,
                  Color edge = Color::Rgb(40, 30, 26)) {
        Fill([&](Vec2 p) { return distance(p) - width; }, edge);
        Fill(distance, top, bottom);
    }
    template <typename Distance>
    void Outlined(Distance distance, Color color, float width = 0.035f) {
        Outlined(distance, Lighter(color, 0.18f), Darker(color, 0.18f), width);
    }

    static Color Mix(Color a, Color b, float t) {
        return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }
    static Color Lighter(Color c, float by) { return Mix(c, {1, 1, 1, c.a}, by); }
    static Color Darker(Color c, float by) { return Mix(c, {0, 0, 0, c.a}, by); }

private:
    void Blend(int x, int y, Color c, float coverage);

    int size_;
    std::vector<std::uint8_t> rgba_;
};

// Signed distances of simple shapes, in the canvas's coordinates.
namespace shape {

inline float Circle(Vec2 p, Vec2 c, float r) {
    return (p - c).Length() - r;
}
inline float Ring(Vec2 p, Vec2 c, float r, float halfWidth) {
    return std::fabs((p - c).Length() - r) - halfWidth;
}
inline float Box(Vec2 p, Vec2 c, Vec2 half, float round = 0) {
    const Vec2 q{std::fabs(p.x - c.x) - half.x + round, std::fabs(p.y - c.y) - half.y + round};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return outside.Length() + std::min(std::max(q.x, q.y), 0.0f) - round;
}
// A box turned by `degrees` about its centre.
inline float TurnedBox(Vec2 p, Vec2 c, Vec2 half, float degrees, float round = 0) {
    const float a = -degrees * kDegToRad;
    const Vec2 d = p - c;
    const Vec2 r{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
    return Box(r + c, c, half, round);
}
inline float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
    const Vec2 pa = p - a, ba = b - a;
    const float h = std::clamp((pa.x * ba.x + pa.y * ba.y) / (ba.x * ba.x + ba.y * ba.y), 0.0f, 1.0f);
    return (pa - ba * h).Length() - r;
}
// Any simple polygon, corners in order.
float Polygon(Vec2 p, const std::vector<Vec2>& corners);
// A star of `points` points between the inner and outer radius.
float Star(Vec2 p, Vec2 c, float outer, float inner, int points, float turnDegrees = -90);
inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float a, float b) {
    return std::max(a, -b);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace shape

}  // namespace orc::app
