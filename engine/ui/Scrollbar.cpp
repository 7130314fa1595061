#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orc {

float Scrollbar::Constrain(float value) const {
    float v = Clamp01(value);
    if (steps_ > 1)
        v = std::nearbyint(v * static_cast<float>(steps_ - 1)) / static_cast<float>(steps_ - 1);
    return v;
}

void Scrollbar::Set(float value, bool notify) {
    if (std::isnan(value))
        return;
    const float constrained = Constrain(value);
    const bool changed = constrained != value_;
    value_ = constrained;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValue(float value) {
    Set(value, true);
}
void Scrollbar::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void Scrollbar::SetSize(float size) {
    if (std::isnan(size))
        return;
    size_ = Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
    steps_ = steps < 0 ? 0 : steps;
    Set(value_, true);
}

void Scrollbar::SetDirection(ControlDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.Get();
    if (handle == nullptr)
        return;
    const float start = value_ * (1 - size_);
    SetAxisAnchors(*handle, direction_, start, start + size_);
}

void Scrollbar::FollowPointer(Vec2 screenPoint) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    const RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect_.Get();
        handle != nullptr && handle->transform().Parent() != nullptr) {
        track = handle->transform().Parent()->gameObject().GetComponent<RectTransform>();
    }
    if (track == nullptr)
        track = GetComponent<RectTransform>();
    if (track == nullptr)
        return;
    auto t = NormalizedPointerPosition(*track, direction_, screenPoint);
    if (!t)
        return;
    // A full-length handle leaves nothing to scroll.
    if (size_ >= 1)
        return;
    SetValue((*t - size_ * 0.5f) / (1 - size_));
}

void Scrollbar::OnPointerDown(const PointerEventData& data) {
    FollowPointer(data.position);
}
void Scrollbar::OnDrag(const PointerEventData& data) {
    FollowPointer(data.position);
}

}  // namespace orc
