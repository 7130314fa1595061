/*
 * Turns pointer presses, drags and direct calls into a constrained value that is stored, drawn and
 * announced. Both setters meet in Set, while a press or drag is measured along the track and
 * handed to the derived control through FollowPointerTo. Changing the direction or the handle
 * redraws without touching the value.
 */
#include "engine/ui/AxisValueControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace orc {

void AxisValueControl::Set(float value, bool notify) {
    if (std::isnan(value))
        return;
    const float constrained = Constrain(value);
    // Compared after constraining: if Constrain caps at 1 and the value is already 1, setting 5
    // redraws but notifies nobody.
    const bool changed = constrained != value_;
    // Stored and drawn before the listeners run, so a listener that reads Value() gets the new
    // number.
    value_ = constrained;
    UpdateVisuals();
    if (changed && notify)
        onValueChanged_.Invoke(value_);
}

void AxisValueControl::SetValue(float value) {
    Set(value, true);
}
void AxisValueControl::SetValueWithoutNotify(float value) {
    Set(value, false);
}

void AxisValueControl::SetDirection(ControlDirection direction) {
    direction_ = direction;
    UpdateVisuals();
}

void AxisValueControl::SetHandleRect(RectTransform* rect) {
    handleRect_ = rect;
    UpdateVisuals();
}

const RectTransform* AxisValueControl::Track() const {
    return TrackAround({handleRect_.Get()});
}

const RectTransform* AxisValueControl::TrackAround(std::initializer_list<const RectTransform*> parts) const {
    // Null parts, parts without a parent and parents lacking a RectTransform are passed over.
    for (const RectTransform* part : parts) {
        if (part == nullptr || part->transform().Parent() == nullptr)
            continue;
        if (const auto* parent = part->transform().Parent()->gameObject().GetComponent<RectTransform>())
            return parent;
    }
    return GetComponent<RectTransform>();
}

void AxisValueControl::FollowPointer(Vec2 screenPoint) {
    if (!IsActiveAndEnabled() || !IsInteractable())
        return;
    const RectTransform* track = Track();
    if (track == nullptr)
        return;
    if (auto along = NormalizedPointerPosition(*track, direction_, screenPoint))
        FollowPointerTo(*along);
}

void AxisValueControl::OnPointerDown(const PointerEventData& data) {
    FollowPointer(data.position);
}
void AxisValueControl::OnDrag(const PointerEventData& data) {
    FollowPointer(data.position);
}

}  // namespace orc
