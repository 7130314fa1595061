#include <gtest/gtest.h>

#include "app/client/FillShape.h"

namespace orc::app {
namespace {

bool Inside(const std::vector<Vec2>& fan, Vec2 p) {
    // Point in a star-shaped fan: in one of its triangles (p0, pi, pi+1).
    auto side = [](Vec2 a, Vec2 b, Vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); };
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const float d1 = side(fan[0], fan[i], p), d2 = side(fan[i], fan[i + 1], p),
                    d3 = side(fan[i + 1], fan[0], p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos))
            return true;
    }
    return false;
}

TEST(FillShape, LinearFillsShowTheirAmountAndRadialFillsTheirAngle) {
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical}) {
        for (int origin = 0; origin < 2; ++origin) {
            for (float amount : {0.1f, 0.37f, 0.5f, 1.0f}) {
                EXPECT_NEAR(FanArea(FillPolygon(method, amount, origin, true)), amount, 1e-5f);
            }
        }
    }
    // Radial fills sweep an angle, so the area equals the amount where the square is
    // symmetric about the swept part, and grows with the amount everywhere.
    struct Case {
        FillMethod method;
        std::vector<float> symmetric;
    };
    const Case cases[] = {{FillMethod::Radial360, {0.125f, 0.25f, 0.5f, 0.75f, 1.0f}},
                          {FillMethod::Radial180, {0.5f, 1.0f}},
                          {FillMethod::Radial90, {0.5f, 1.0f}}};
    for (const Case& c : cases) {
        for (int origin = 0; origin < 4; ++origin) {
            for (bool clockwise : {true, false}) {
                for (float amount : c.symmetric) {
                    EXPECT_NEAR(FanArea(FillPolygon(c.method, amount, origin, clockwise)), amount, 1e-4f)
                        << static_cast<int>(c.method) << " origin " << origin << " cw " << clockwise << " "
                        << amount;
                }
                float previous = 0;
                for (int step = 1; step <= 20; ++step) {
                    const float area = FanArea(FillPolygon(c.method, step / 20.0f, origin, clockwise));
                    EXPECT_GT(area, previous);
                    previous = area;
                }
            }
        }
    }
    EXPECT_TRUE(FillPolygon(FillMethod::Radial360, 0, 0, true).empty());
}

TEST(FillShape, RadialFillsStartAtTheirOriginAndTurnTheRightWay) {
    // A quarter of a clockwise ring from the bottom covers the lower left, not the lower right.
    const auto quarter = FillPolygon(FillMethod::Radial360, 0.25f, 0, true);
    EXPECT_TRUE(Inside(quarter, {0.2f, 0.2f}));
    EXPECT_FALSE(Inside(quarter, {0.8f, 0.2f}));
    const auto ccw = FillPolygon(FillMethod::Radial360, 0.25f, 0, false);
    EXPECT_TRUE(Inside(ccw, {0.8f, 0.2f}));
    // From the top, clockwise, the first quarter is the upper right.
    EXPECT_TRUE(Inside(FillPolygon(FillMethod::Radial360, 0.25f, 2, true), {0.8f, 0.8f}));
    // Linear fills grow from their edge.
    EXPECT_TRUE(Inside(FillPolygon(FillMethod::Horizontal, 0.3f, 1, true), {0.9f, 0.5f}));
    EXPECT_FALSE(Inside(FillPolygon(FillMethod::Horizontal, 0.3f, 1, true), {0.5f, 0.5f}));
    EXPECT_TRUE(Inside(FillPolygon(FillMethod::Vertical, 0.3f, 0, true), {0.5f, 0.1f}));
}

}  // namespace
}  // namespace orc::app
