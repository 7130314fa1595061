/*
 * Turns a screen size into the factor from canvas units to pixels. ScaleFactorFor either returns
 * the constant factor or compares the screen with the reference resolution, blending the two side
 * ratios by EffectiveMatch. The setters refuse sides and factors that are not positive, which
 * keeps the divisions and logarithms there defined.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

namespace orc {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(resolution.x > 0) || !(resolution.y > 0)) {
        Log::Warning("A canvas reference resolution needs two positive sides; '" + gameObject().Name() +
                     "' keeps " + std::to_string(static_cast<int>(referenceResolution_.x)) + "x" +
                     std::to_string(static_cast<int>(referenceResolution_.y)));
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    if (!(factor > 0)) {
        Log::Warning("A canvas scale factor must be positive; '" + gameObject().Name() +
                     "' keeps its factor");
        return;
    }
    constantScale_ = factor;
}

float CanvasScaler::EffectiveMatch(Vec2 screenSize) const {
    if (matchMode_ == ScreenMatchMode::MatchWidthOrHeight)
        return match_;
    // Cross-multiplied to avoid dividing. For 1920x1080 against 1080x1920, 1080*1080 < 1920*1920,
    // so the height is matched.
    const bool relativelyWider =
        screenSize.y * referenceResolution_.x < referenceResolution_.y * screenSize.x;  // h/w < refH/refW
    return relativelyWider ? 1.0f : 0.0f;
}

float CanvasScaler::ScaleFactorFor(Vec2 screenSize) const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize)
        return constantScale_;
    if (!(screenSize.x > 0) || !(screenSize.y > 0))
        return 1;
    // Blending in log space keeps a half-way match symmetric between growing and shrinking.
    const float logWidth = std::log2(screenSize.x / referenceResolution_.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution_.y);
    // Side ratios of 2 and 0.5 at match 0.5 blend to 2^0 = 1, where a plain average would give
    // 1.25.
    return std::exp2(Lerp(logWidth, logHeight, EffectiveMatch(screenSize))) * userScale_;
}

void CanvasScaler::SetUserScale(float scale) {
    // Clamping would let NaN through, so non-finite values reset the scale to 1.
    userScale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 4.0f) : 1.0f;
}

}  // namespace orc
