#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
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
    min_ = min;
    max_ = max;
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::Constrain(float value) const {
    // A range given backwards still clamps; the fill then grows the other way.
    float v = std::clamp(value, std::min(min_, max_), std::max(min_, max_));
    if (wholeNumbers_)
        v = std::nearbyint(v);
    return v;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value))
        return;
    const float constrained = Constrain(value);
    const bool changed = constrained != value_;
    value_ = constrained;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    if (min_ == max_)
        return 0;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float normalized) {
    if (std::isnan(normalized))
        return;
    SetValue(Lerp(min_, max_, Clamp01(normalized)));
}

void Slider::SetDirection(ControlDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    fillRect_ = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    if (RectTransform* fill = fillRect_.Get())
        SetAxisAnchors(*fill, direction_, 0, n);
    if (RectTransform* handle = handleRect_.Get())
        SetAxisAnchors(*handle, direction_, n, n);
}

void Slider::FollowPointer(Vec2 screenPoint) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    // The handle and the fill move inside their parents; those are the slider's track.
    const RectTransform* track = nullptr;
    for (RectTransform* part : {handleRect_.Get(), fillRect_.Get()}) {
        if (track == nullptr && part != nullptr && part->transform().Parent() != nullptr) {
            track = part->transform().Parent()->gameObject().GetComponent<RectTransform>();
        }
    }
    if (track == nullptr)
        track = GetComponent<RectTransform>();
    if (track == nullptr)
        return;
    if (auto t = NormalizedPointerPosition(*track, direction_, screenPoint))
        SetNormalizedValue(*t);
}

void Slider::OnPointerDown(const PointerEventData& data) {
    FollowPointer(data.position);
}
void Slider::OnDrag(const PointerEventData& data) {
    FollowPointer(data.position);
}

}  // namespace orc
