/*
 * Pins down the easing functions from three sides: the ends of each listed curve, known points
 * along some of them, and the conversion between curves and names. The first and last tests loop
 * over one shared table.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

namespace orc {
namespace {

// A new curve has to be added here by hand, or the end-point and name tests will pass without
// trying it.
constexpr Ease kAll[] = {
    Ease::Linear,      Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,   Ease::OutQuad,
    Ease::InOutQuad,   Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InQuart,  Ease::OutQuart,
    Ease::InOutQuart,  Ease::InQuint,   Ease::OutQuint,   Ease::InOutQuint,   Ease::InExpo,   Ease::OutExpo,
    Ease::InOutExpo,   Ease::InCirc,    Ease::OutCirc,    Ease::InOutCirc,    Ease::InBack,   Ease::OutBack,
    Ease::InOutBack,   Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : kAll) {
        SCOPED_TRACE(std::string(EaseName(e)));
        // Exact comparison on purpose: a tween that ends must land on its end value, not close to
        // it.
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -2.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 3.0f), 1.0f);
        // No jump at the seam of the in-out curves.
        EXPECT_NEAR(EaseValue(e, 0.4999f), EaseValue(e, 0.5001f), 0.05f);
    }
}

TEST(EaseTest, KnownValuesAlongTheCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The input is clamped but the output is not: InBack dips below 0 and OutBack overshoots 1 by
    // the same 0.0876975. InOutQuad at 0.25 is 2 × 0.25² = 0.125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},  {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},    {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBack, 0.5f, -0.0876975f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::OutElastic, 0.1f, 1.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRefused) {
    for (Ease e : kAll)
        EXPECT_EQ(ParseEase(EaseName(e)), e);
    // Matching is case-sensitive.
    EXPECT_FALSE(ParseEase("outquad").has_value());
    EXPECT_FALSE(ParseEase("").has_value());
}

}  // namespace
}  // namespace orc
