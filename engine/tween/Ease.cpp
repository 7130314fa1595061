/*
 * Turns a tween's linear progress into an eased fraction and translates curves to and from their
 * data-file names. EaseValue clamps the progress, answers both ends itself and picks a formula for
 * what lies between; the in-out curves other than the sine are built by InOut from the matching in
 * curve. EaseName and ParseEase search the same table, so the two directions agree. No state is
 * kept between calls.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/Math.h"

namespace orc {
namespace {

constexpr float kBack = 1.70158f;
// InOut halves the curve it is given, and the dip with it. The larger factor makes up for that, so
// InOutBack still overshoots by about 0.1.
constexpr float kBackInOut = kBack * 1.525f;
// One full sine wave takes 0.3 of the progress in InElastic and OutElastic, and half as much
// inside InOut.
constexpr float kElastic = 2.0f * kPi / 3.0f;

// Four parabolas of equal steepness joined end to end. Because n equals d * d, the first reaches 1
// at t = 1 / d, and the offsets bring the later arcs back to 1 at their joins: at t = 2 / d the
// second gives 0.25 + 0.75. Changing n or d alone would make the value jump between arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        // Centres the arc on its lowest point, 0.75, midway between the joins at 1 / d and 2 / d.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In-out curves are the in curve on the first half and its mirror on the second.
template <typename In>
float InOut(float t, In in) {
    // The halves meet at 0.5 as long as in(1) is 1. For InOutQuad, t = 0.25 gives 0.25 * 0.5 =
    // 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
    return t < 0.5f ? in(2.0f * t) * 0.5f : 1.0f - in(2.0f - 2.0f * t) * 0.5f;
}

// A new enumerator needs a row here and a larger array size; without the row EaseName answers
// "Linear" for it and ParseEase cannot find it.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},           {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},           {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},     {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},       {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},         {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},   {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},       {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    // The exact ends keep every curve from drifting off its target by rounding.
    if (t <= 0.0f)
        return 0.0f;
    // Without this, OutElastic would end near 1.0005; likewise InExpo would begin near 0.001
    // instead of 0.
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * kPi * 0.5f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) * 0.5f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return InOut(t, [](float x) { return x * x; });
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic:
            return InOut(t, [](float x) { return x * x * x; });
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart:
            return InOut(t, [](float x) { return x * x * x * x; });
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u * u * u;
        }
        case Ease::InOutQuint:
            return InOut(t, [](float x) { return x * x * x * x * x; });
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return InOut(t, [](float x) { return std::pow(2.0f, 10.0f * x - 10.0f); });
        case Ease::InCirc:
            // The clamp above keeps t below 1 here, so the root's argument stays positive.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return InOut(t, [](float x) { return 1.0f - std::sqrt(1.0f - x * x); });
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return InOut(t, [](float x) { return (kBackInOut + 1.0f) * x * x * x - kBackInOut * x * x; });
        case Ease::InElastic:
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            // The wave swings around 1 while the power shrinks it: at t = 0.15 the sine peaks and
            // the value is about 1.35.
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            return InOut(t, [](float x) {
                return -std::pow(2.0f, 10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * kElastic);
            });
        case Ease::InBounce:
            // The out curve with both time and value reversed, so the small bounces come first.
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(t, [](float x) { return 1.0f - OutBounce(1.0f - x); });
    }
    // Reached only by a value that matches no enumerator, which then runs linearly.
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const auto& [e, name] : kNames) {
        if (e == ease)
            return name;
    }
    return "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [e, n] : kNames) {
        // The match is exact, including case: "OutQuad" is found, "outquad" is not.
        if (n == name)
            return e;
    }
    return std::nullopt;
}

}  // namespace orc
