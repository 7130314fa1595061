#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace orc {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is `ConstantScaleFactor()` pixels
    ScaleWithScreenSize,  // the layout is authored for the reference resolution and scaled to the screen
};

enum class ScreenMatchMode {
    // Match the height when the screen is relatively wider than the reference resolution,
    // else the width, so the reference layout always fits on the screen.
    FitToAspect,
    // Blend between matching the width (0) and the height (1) by `MatchWidthOrHeight()`.
    MatchWidthOrHeight,
};

// Scales a screen-space canvas on the same object to the screen. With the defaults, a layout
// authored for 1080x1920 fills a 540x960 screen at half size and is shown whole, full height,
// on a wide 1920x1080 screen.
class CanvasScaler : public Component {
public:
    static constexpr Vec2 kDefaultReferenceResolution{1080, 1920};

    CanvasScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode) { scaleMode_ = mode; }
    Vec2 ReferenceResolution() const { return referenceResolution_; }
    // Both sides must be positive; anything else is refused with a warning.
    void SetReferenceResolution(Vec2 resolution);
    ScreenMatchMode MatchMode() const { return matchMode_; }
    void SetMatchMode(ScreenMatchMode mode) { matchMode_ = mode; }
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match) { match_ = Clamp01(match); }
    float ConstantScaleFactor() const { return constantScale_; }
    void SetConstantScaleFactor(float factor);

    // The match used for a screen: 0 = width, 1 = height.
    float EffectiveMatch(Vec2 screenSize) const;
    // Canvas units to pixels for a screen of this size; 1 for an empty screen.
    float ScaleFactorFor(Vec2 screenSize) const;

    // The player's interface size over every canvas scaled with the screen (1 at first); kept
    // within 0.25..4.
    static float UserScale() { return userScale_; }
    static void SetUserScale(float scale);

private:
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution_ = kDefaultReferenceResolution;
    ScreenMatchMode matchMode_ = ScreenMatchMode::FitToAspect;
    float match_ = 0;
    float constantScale_ = 1;
    static inline float userScale_ = 1;
};

}  // namespace orc
