/*
 * Keeps a value within a range and converts it to and from a 0..1 fraction, which places the fill
 * and the handle and is also what a pointer position along the track sets. Changes to the range or
 * to rounding send the current value through SetValue again.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace orc {

void Slider::SetMinValue(float min) {
    SetRange(min, max_);
}
void Slider::SetMaxValue(float max) {
    SetRange(min_, max);
}

void Slider::SetRange(float min, float max) {
    if (std::isnan(min) || std::isnan(max))
        return;
    // Both bounds are stored before SetValue runs, so nothing it calls sees a half-changed range.
    min_ = min;
    max_ = max;
    SetValue(Value());
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(Value());
}

float Slider::Constrain(float value) const {
    // A range given backwards still clamps; the fill then grows the other way.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_)
        v = std::nearbyint(v);
    return v;
}

float Slider::NormalizedValue() const {
    if (min_ == max_)
        return 0;
    // Also holds for a backwards range: from 10 down to 0, a value of 8 gives -2 / -10 = 0.2.
    return Clamp01((Value() - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized))
        return;
    SetValue(Lerp(min_, max_, Clamp01(normalized)));
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    // The fill stretches from 0 to the fraction, while the handle's two anchors coincide at it.
    if (RectTransform* fill = fillRect_.Get())
        SetAxisAnchors(*fill, Direction(), 0, n);
    if (RectTransform* handle = HandleRect())
        SetAxisAnchors(*handle, Direction(), n, n);
}

void Slider::FollowPointerTo(float along) {
    SetNormalizedValue(along);
}

const RectTransform* Slider::Track() const {
    return TrackAround({HandleRect(), fillRect_.Get()});
}

}  // namespace orc
