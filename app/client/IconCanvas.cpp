/*
 * Holds the pixel blending and colour averaging behind IconCanvas, and the polygon and star
 * distances. Fill turns a distance into coverage and calls Blend for each pixel touched, so later
 * shapes lie over earlier ones.
 */
#include "app/client/IconCanvas.h"

namespace orc::app {

void IconCanvas::Blend(int x, int y, Color c, float coverage) {
    std::uint8_t* px =
        rgba_.data() +
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(x)) * 4;
    // Source-over blending on colours that are not premultiplied by alpha. Opaque red at coverage
    // 0.5 over opaque blue gives outA = 1 and red 0.5, stored as 128.
    const float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
    const float da = static_cast<float>(px[3]) / 255.0f;
    const float outA = a + da * (1 - a);
    // Two fully transparent layers would otherwise divide by zero below.
    if (outA <= 0)
        return;
    auto channel = [&](int i, float src) {
        const float dst = static_cast<float>(px[i]) / 255.0f;
        const float out = (src * a + dst * da * (1 - a)) / outA;
        px[i] = static_cast<std::uint8_t>(std::lround(std::clamp(out, 0.0f, 1.0f) * 255.0f));
    };
    channel(0, c.r);
    channel(1, c.g);
    channel(2, c.b);
    px[3] = static_cast<std::uint8_t>(std::lround(outA * 255.0f));
}

Color IconCanvas::AverageColor() const {
    double r = 0, g = 0, b = 0, w = 0;
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        // Weighting by alpha keeps unpainted pixels, stored as black, from darkening the average.
        const double a = rgba_[i + 3] / 255.0;
        r += rgba_[i] * a;
        g += rgba_[i + 1] * a;
        b += rgba_[i + 2] * a;
        w += a;
    }
    if (w <= 0)
        return Color::Clear();
    return {static_cast<float>(r / w / 255.0), static_cast<float>(g / w / 255.0),
            static_cast<float>(b / w / 255.0), 1};
}

namespace shape {

float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    const std::size_t n = v.size();
    // Too few corners to enclose anything: a huge distance means Fill paints nothing.
    if (n < 3)
        return 1e9f;
    float d = (p - v[0]).Length();
    d *= d;
    float sign = 1;
    // `j` trails `i` and starts at the last corner, so the closing edge is included. `d` stays
    // squared until the end, which needs a single root.
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const float h = std::clamp((w.x * e.x + w.y * e.y) / (e.x * e.x + e.y * e.y), 0.0f, 1.0f);
        const Vec2 b = w - e * h;
        d = std::min(d, b.x * b.x + b.y * b.y);
        // Tests whether the edge crosses the point's height on one particular side. Each crossing
        // flips the sign, so an odd count means inside and negative. Pairing >= with < counts a
        // corner shared by two edges consistently.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            sign = -sign;
    }
    return sign * std::sqrt(d);
}

float Star(Vec2 p, Vec2 c, float outer, float inner, int points, float turnDegrees) {
    std::vector<Vec2> corners;
    // Tips and notches alternate: 5 points give 10 corners, 36 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float a =
            (turnDegrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDegToRad;
        const float r = i % 2 == 0 ? outer : inner;
        corners.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
    }
    return Polygon(p, corners);
}

}  // namespace shape

}  // namespace orc::app
