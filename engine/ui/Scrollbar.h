#pragma once

#include "engine/core/Object.h"
#include "engine/ui/ControlAxis.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace orc {

class RectTransform;

// A scroll position 0..1 with a handle whose length is `Size()` of the track. Dragging along
// the bar moves the handle's centre under the pointer.
class Scrollbar : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float Value() const { return value_; }
    // Clamped to 0..1 and snapped to the steps when there are any; listeners hear of real
    // changes only. NaN is ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float Size() const { return size_; }
    void SetSize(float size);  // clamped to 0..1
    // 0 or 1: continuous; n > 1: the value snaps to n evenly spaced positions.
    int NumberOfSteps() const { return steps_; }
    void SetNumberOfSteps(int steps);

    ControlDirection Direction() const { return direction_; }
    void SetDirection(ControlDirection direction);
    RectTransform* HandleRect() const { return handleRect_.Get(); }
    void SetHandleRect(RectTransform* rect);

    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    bool UsesDragThreshold() const override { return false; }

private:
    float Constrain(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void FollowPointer(Vec2 screenPoint);

    float value_ = 0;
    float size_ = 0.2f;
    int steps_ = 0;
    ControlDirection direction_ = ControlDirection::LeftToRight;
    Ref<RectTransform> handleRect_;
    UiEvent<float> onValueChanged_;
};

}  // namespace orc
